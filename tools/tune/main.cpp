#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/strong/strong_eval.h"
#include "platform/number_text.h"
#include "tools/common/replacing_file.h"
#include "tools/tune/hand_set.h"
#include "tools/tune/texel.h"

namespace {

constexpr int BAD_INPUT = 2;
constexpr long long MAX_EPOCHS = 1000000;

int Usage()
{
    std::cerr << "usage: hadrik-tune [--from shipped|hand-set] [--epochs N] [--out FILE] "
                 "RECORD_FILE...\n";
    return BAD_INPUT;
}

}  // namespace

// hadrik-tune RECORD... : fits the strong player's evaluation weights to the results of the games
// in hadrik-match record files and writes them as engine/strong/eval_weights.cpp (to --out, or
// to standard output). The fit starts from the shipped weights, or with --from hand-set from the
// first hand-set ones, and pulls each weight toward its start. About every tenth game is held out
// to show how well the fit carries over. The recipe of the data is in docs/tuning.md.
int main(int argc, char** argv)
{
    TuneSettings settings;
    std::string outName;
    std::vector<RecordedGame> games;
    int files = 0;
    // A file-size limit fails the write instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--epochs" || arg == "--out" || arg == "--from") {
            if (i + 1 == argc) return Usage();
            const std::string value = argv[++i];
            if (arg == "--out") {
                outName = value;
                continue;
            }
            if (arg == "--from") {
                if (value == "hand-set") {
                    strong::evalWeights = HandSetWeights();
                } else if (value != "shipped") {
                    std::cerr << "hadrik-tune: --from: '" << value
                              << "' is neither shipped nor hand-set\n";
                    return BAD_INPUT;
                }
                continue;
            }
            long long epochs = 0;
            if (!ParseWholeNumber(value, 0, MAX_EPOCHS, epochs)) {
                std::cerr << "hadrik-tune: --epochs: '" << value
                          << "' is not a whole number from 0 to " << MAX_EPOCHS << '\n';
                return BAD_INPUT;
            }
            settings.epochs = int(epochs);
            continue;
        }
        if (arg.rfind("--", 0) == 0) return Usage();
        std::ifstream in(arg);
        if (!in) {
            std::cerr << "hadrik-tune: cannot read " << arg << '\n';
            return BAD_INPUT;
        }
        std::string error;
        std::vector<std::string> warnings;
        if (!ReadRecordedGames(in, games, warnings, error) || in.bad()) {
            std::cerr << "hadrik-tune: " << arg << ": " << (error.empty() ? "read failed" : error)
                      << '\n';
            return BAD_INPUT;
        }
        for (const std::string& warning : warnings)
            std::cerr << "hadrik-tune: " << arg << ": " << warning << '\n';
        ++files;
    }
    if (files == 0) return Usage();
    if (games.empty()) {
        std::cerr << "hadrik-tune: no usable game in the record files\n";
        return BAD_INPUT;
    }

    // A game is held out by its moves, not its place, so that the same games stay out when more
    // record files are added and fits on growing data can be compared.
    std::vector<RecordedGame> training, heldOut;
    for (const RecordedGame& game : games) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the moves
        for (const std::string& move : game.moves)
            for (const char c : move + ' ') hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
        (hash % 10 == 0 ? heldOut : training).push_back(game);
    }
    const std::vector<TrainingPosition> positions = TrainingPositions(training, 6);
    const std::vector<TrainingPosition> checks = TrainingPositions(heldOut, 6);
    std::cerr << "# " << games.size() << " games, " << positions.size() << " quiet positions, "
              << checks.size() << " held out\n";
    if (positions.empty()) {
        std::cerr << "hadrik-tune: the games hold no quiet position to fit to\n";
        return BAD_INPUT;
    }
    settings.scale = FitScale(positions);
    std::cerr << "# scale " << settings.scale << " error "
              << EvaluationError(positions, settings.scale) << " held out "
              << EvaluationError(checks, settings.scale) << '\n';
    TuneWeights(positions, settings, [&](int epoch, double error) {
        std::cerr << "# epoch " << epoch << " error " << error << std::endl;
    });
    std::cerr << "# held out " << EvaluationError(checks, settings.scale) << '\n';

    if (outName.empty()) {
        WriteWeightsSource(std::cout);
        return 0;
    }
    // Written beside the file and renamed over it once complete: a write that fails (a full
    // disk, a size limit) leaves the old file, often a source file of the program, as it was.
    ReplacingFile out;
    std::string error;
    if (out.Open(outName, std::ios::out, error)) {
        WriteWeightsSource(out.Stream());
        if (out.Commit(error)) return 0;
    }
    std::cerr << "hadrik-tune: cannot write " << outName << ": " << error << '\n';
    return 1;
}
