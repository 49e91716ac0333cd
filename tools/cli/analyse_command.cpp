/*
 * Runs the analyse command from argument list to exit status. AnalyseCommand checks the options
 * and reads the record before the long work begins, has AnalyseGame evaluate the positions while
 * ProgressBar reports the pace, then prints the table and writes the annotated KIF and the graph
 * if they were asked for. Bad input ends it early through ReportBadInput. A record that was cut
 * short, or an output file that could not be written, gives status 1 although the table has been
 * printed.
 */
#include "tools/cli/analyse_command.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/strong/strong_bot.h"
#include "records/kif_writer.h"
#include "records/record_reader.h"
#include "tools/cli/analysis_report.h"
#include "tools/cli/cli_arguments.h"
#include "tools/cli/game_analysis.h"
#include "tools/cli/value_graph.h"
#include "tools/common/replacing_file.h"

namespace {

// The bar on the terminal: positions done, and the time left at the pace so far.
class ProgressBar {
public:
    // Timing starts with construction, so the bar should be made just before the work it measures.
    // It keeps a reference, and the stream must outlive it.
    explicit ProgressBar(std::ostream& terminal) : err(terminal) {}

    void Show(int done, int total)
    {
        constexpr int WIDTH = 30;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Rounded to whole seconds: 10 of 40 positions in 20 s make 2 s each, 30 remain, and 60 is
        // shown as 1:00. With nothing done there is no pace, so 0 stands in and the division is
        // avoided.
        const long long left = done ? (long long)(elapsed / done * (total - done) + 0.5) : 0;
        // Integer division rounds down, so 10 of 40 fills 7 of the 30 cells. A total of 0 shows a
        // full bar.
        const int filled = total ? WIDTH * done / total : WIDTH;
        char text[128];
        std::snprintf(text, sizeof text, "\ranalysing [%s%s] %d/%d positions, %lld:%02lld left ",
                      std::string(filled, '#').c_str(), std::string(WIDTH - filled, '.').c_str(),
                      done, total, left / 60, left % 60);
        // The text begins with a carriage return and has no newline, so each call draws over the
        // last. The space at its end covers the character left when the time gets shorter, as from
        // 10:00 to 9:59.
        err << text << std::flush;
    }
    void Clear() { err << '\r' << std::string(80, ' ') << '\r' << std::flush; }

private:
    std::ostream& err;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// The result is Commit's, so text that was merely streamed does not count as written. Binary mode
// keeps line ends exactly as they are in the text.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error)
{
    ReplacingFile file;
    if (!file.Open(path, std::ios::binary | std::ios::trunc, error)) return false;
    file.Stream() << text;
    return file.Commit(error);
}

// Gives texts such as "depth 12, 2 threads" or "1.5 s a position, 1 thread". Depth or seconds must
// be set, or the text would begin with a comma; AnalyseCommand ensures this by using the default
// time when --depth is absent.
std::string SettingsText(const AnalysisSettings& s)
{
    std::string text;
    if (s.depth) text += "depth " + std::to_string(s.depth);
    if (s.seconds > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g s", s.seconds);
        text += (text.empty() ? "" : ", ") + std::string(seconds) + " a position";
    }
    text += ", " + std::to_string(s.threads) + (s.threads == 1 ? " thread" : " threads");
    return text;
}

}  // namespace

int AnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool progressBar)
{
    // The record's path stands first and as it is (it may hold spaces); then the options.
    if (args.empty() || args[0].rfind("--", 0) == 0)
        return ReportBadInput(err, "analyse needs a record file: analyse RECORD [--options]");
    const std::string path = args[0];
    CliArguments a;
    std::string error;
    if (!SplitArguments(std::vector<std::string>(args.begin() + 1, args.end()),
                        {"--movetime", "--depth", "--threads", "--multipv", "--kif", "--graph"}, {},
                        a, error))
        return ReportBadInput(err, error);
    if (!a.position.empty())
        return ReportBadInput(err, "analyse takes one record, not also '" + a.position[0] + "'");

    AnalysisSettings settings;
    // A depth given alone means no time limit. With --movetime as well, the parse further down
    // sets the seconds again and both limits hold.
    settings.seconds = a.options.count("--depth") ? 0 : DEFAULT_ANALYSIS_SECONDS;
    long long number = 0;
    struct NumberOption {
        const char* name;
        long long high;
        int& into;
    };
    // Each entry holds a reference to its settings field, so writing to o.into changes settings
    // itself. An option that was not given leaves the field's default.
    for (const NumberOption& o :
         {NumberOption{"--depth", strong::MAX_DEPTH, settings.depth},
          NumberOption{"--threads", CStrongBot::MAX_THREADS, settings.threads},
          NumberOption{"--multipv", CStrongBot::MAX_MULTI_PV, settings.multiPv}}) {
        if (!a.options.count(o.name)) continue;
        if (!ParseWholeNumber(a.options.at(o.name), 1, o.high, number))
            return ReportBadInput(err,
                                  std::string(o.name) + " must be 1.." + std::to_string(o.high));
        o.into = int(number);
    }
    if (a.options.count("--movetime") &&
        !ParseDecimalNumber(a.options.at("--movetime"), 0.001, 1e5, settings.seconds))
        return ReportBadInput(err, "--movetime must be a number of seconds, 0.001 to 100000");

    GameRecord record;
    const ReadResult read = ReadRecordFile(path, record);
    if (read.outcome == ReadOutcome::REFUSED) return ReportBadInput(err, read.error);
    if (read.outcome == ReadOutcome::CUT)
        err << "hadrik-cli: " << read.error << "; analysing the " << record.moves.size()
            << " moves before it\n";
    // Also reached when a record is cut before its first move.
    if (record.moves.empty()) return ReportBadInput(err, path + ": the record has no moves");

    ProgressBar bar(err);
    const GameAnalysis analysis = AnalyseGame(record, settings, [&](int done, int total) {
        if (progressBar) bar.Show(done, total);
    });
    if (progressBar) bar.Clear();
    // Printed and flushed before the files are tried, so a failed write does not cost the user the
    // table.
    out << AnalysisTable(record, analysis) << std::flush;

    int status = read.outcome == ReadOutcome::CUT ? 1 : 0;
    if (a.options.count("--kif") &&
        !WriteWhole(a.options.at("--kif"),
                    KifText(AnnotatedRecord(record, analysis, SettingsText(settings))), error)) {
        err << "hadrik-cli: " << error << '\n';
        status = 1;
    }
    // Tried even when the KIF file failed; each failure is reported by itself.
    if (a.options.count("--graph") &&
        !WriteWhole(a.options.at("--graph"), ValueGraphSvg(record, analysis), error)) {
        err << "hadrik-cli: " << error << '\n';
        status = 1;
    }
    return status;
}
