/*
 * Turns the command line into a GensfenSettings, lets GenerateTrainingData write its records into
 * a ReplacingFile and prints one summary line. The settings are checked before the output is
 * opened, so a rejected option creates no file. The summary links the two ends of the run: after
 * success it fills the line on out, and after a failure its position count tells where the partial
 * file is cut. A failed run or commit returns 1, while bad input returns what ReportBadInput
 * gives.
 */
#include "tools/cli/gensfen_command.h"

#include <filesystem>
#include <ios>
#include <sstream>

#include "tools/cli/cli_arguments.h"
#include "tools/common/replacing_file.h"
#include "tools/gensfen/gensfen.h"
#include "tools/gensfen/training_record.h"
#include "tools/gensfen/usi_opponent.h"

int GensfenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliArguments a;
    std::string error;
    if (!SplitArguments(
            args,
            {"--out", "--games", "--shard", "--seed", "--depth", "--random-plies", "--max-plies",
             "--opening-margin", "--resign", "--vary-plies", "--vary-lines", "--vary-margin",
             "--eval-file", "--opponent", "--opponent-options", "--opponent-go"},
            {}, a, error))
        return ReportBadInput(err, error);
    if (!a.position.empty()) return ReportBadInput(err, "gensfen takes only --options");
    if (!a.options.count("--out")) return ReportBadInput(err, "gensfen needs --out FILE");
    // An option that is not given leaves its field at the default set in GensfenSettings.
    GensfenSettings settings;
    long long value = 0;
    // The whole-number options, each with its range.
    struct NumberOption {
        const char* name;
        long long low, high;
        // A reference into settings, so the loop below stores straight into the right field even
        // though the table's entries are const.
        int& into;
    };
    for (const NumberOption& o : {
             NumberOption{"--games", 1, 100000000, settings.games},
             NumberOption{"--depth", 1, 20, settings.depth},
             NumberOption{"--random-plies", 0, 40, settings.randomPlies},
             NumberOption{"--max-plies", 1, 600, settings.maxPlies},
             NumberOption{"--opening-margin", 1, 30000, settings.openingMargin},
             NumberOption{"--resign", 1, 32000, settings.resignValue},
             NumberOption{"--vary-plies", 0, 600, settings.varyPlies},
             NumberOption{"--vary-lines", 2, 16, settings.varyLines},
             NumberOption{"--vary-margin", 0, 30000, settings.varyMargin},
         }) {
        if (!a.options.count(o.name)) continue;
        // value is scratch shared by the numeric options; it is read only after a successful
        // parse.
        if (!ParseWholeNumber(a.options.at(o.name), o.low, o.high, value))
            return ReportBadInput(err, std::string(o.name) + " must be " + std::to_string(o.low) +
                                           ".." + std::to_string(o.high));
        // The largest bound in the table is 100000000, so the narrowing to int loses nothing.
        o.into = int(value);
    }
    if (a.options.count("--seed")) {
        if (!ParseWholeNumber(a.options.at("--seed"), 0, (1LL << 62), value))
            return ReportBadInput(err, "--seed must be a number 0..2^62");
        settings.seed = std::uint64_t(value);
    }
    if (a.options.count("--shard")) {
        const std::string& shard = a.options.at("--shard");
        const std::size_t slash = shard.find('/');
        long long k = 0, n = 0;
        // For "3/8" the slash is at 1, giving k = 3 and n = 8; "9/8" parses but fails k > n. The
        // npos test has to come first, since slash + 1 would otherwise wrap to 0, and k > n is
        // compared only once both numbers are parsed.
        if (slash == std::string::npos || !ParseWholeNumber(shard.substr(0, slash), 1, 100000, k) ||
            !ParseWholeNumber(shard.substr(slash + 1), 1, 100000, n) || k > n)
            return ReportBadInput(err, "--shard must be K/N with 1 <= K <= N");
        settings.shard = int(k);
        settings.shards = int(n);
    }
    if (a.options.count("--eval-file")) settings.evalFile = a.options.at("--eval-file");
    if (!a.options.count("--opponent") &&
        (a.options.count("--opponent-options") || a.options.count("--opponent-go")))
        return ReportBadInput(err, "--opponent-options and --opponent-go need --opponent");
    if (a.options.count("--opponent")) {
        // Splits at white space only: quotes do not group words, so no single argument of the
        // opponent's command can contain a space.
        std::istringstream words(a.options.at("--opponent"));
        for (std::string word; words >> word;) settings.opponent.push_back(word);
        // Reached when the value is empty or all blanks.
        if (settings.opponent.empty()) return ReportBadInput(err, "--opponent needs a command");
    }
    if (a.options.count("--opponent-options") &&
        !SplitOpponentOptions(a.options.at("--opponent-options"), settings.opponentOptions))
        return ReportBadInput(err, "--opponent-options must be NAME=VALUE[,NAME=VALUE]...");
    if (a.options.count("--opponent-go")) {
        settings.opponentGo = a.options.at("--opponent-go");
        if (!IsFixedSearch(settings.opponentGo))
            return ReportBadInput(err, "--opponent-go must be \"nodes N\" or \"depth N\"");
    }

    // Written beside an older file of the same name and renamed over it once whole. A write
    // that fails stops the run; the records written until then stay in the partial file, cut
    // to whole records.
    const std::string& path = a.options.at("--out");
    // Its destructor removes the partial file on each return below that has neither committed nor
    // called KeepPartial.
    ReplacingFile file;
    // Binary mode keeps the bytes unchanged, which the cut at a multiple of RECORD_BYTES below
    // relies on.
    if (!file.Open(path, std::ios::binary, error)) return ReportBadInput(err, error);
    GensfenSummary summary;
    if (!GenerateTrainingData(settings, file.Stream(), summary, error)) {
        err << "hadrik-cli: " << error << '\n';
        // False for a device or pipe, which is written directly: there is no partial file to cut
        // or keep.
        if (file.Replaces()) {
            // Closing flushes what is still buffered; done after the resize, it could add bytes
            // behind the cut.
            file.Stream().close();
            std::error_code ignored;
            // The count is widened before the multiplication, so the size is not computed in a
            // narrower type. With the error_code overload a failed resize does not throw, and the
            // message below is still printed.
            std::filesystem::resize_file(file.WritePath(),
                                         std::uintmax_t(summary.positions) * RECORD_BYTES, ignored);
            // Without this the destructor would delete the very file the message names.
            file.KeepPartial();
            err << "hadrik-cli: " << path << " is left as it was; the " << summary.positions
                << " records of the " << summary.games << " games written whole are in "
                << file.WritePath() << '\n';
        }
        return 1;
    }
    if (!file.Commit(error)) {
        err << "hadrik-cli: " << error << '\n';
        return 1;
    }
    // Printed only after Commit succeeded, so the line on out means the file is in place.
    out << "games " << summary.games << " positions " << summary.positions << " sente-wins "
        << summary.wins[0] << " gote-wins " << summary.wins[1] << " draws " << summary.draws
        << (settings.openingMargin > 0
                ? " unbalanced-openings " + std::to_string(summary.unbalanced)
                : std::string())
        << '\n';
    return 0;
}
