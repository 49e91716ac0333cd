#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/strong/strong_eval.h"
#include "tools/tune/texel.h"

// hadrik-tune RECORD... : fits the strong player's evaluation weights to the results of the games
// in hadrik-match record files and prints them as the initialiser of the weights table
// (engine/strong/strong_eval.cpp). The recipe of the data is in README.md.
int main(int argc, char** argv)
{
    constexpr int BAD_INPUT = 2;
    if (argc < 2) {
        std::cerr << "usage: hadrik-tune RECORD_FILE...\n";
        return BAD_INPUT;
    }
    std::vector<RecordedGame> games;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        std::string error;
        if (!in) {
            std::cerr << "hadrik-tune: cannot read " << argv[i] << '\n';
            return BAD_INPUT;
        }
        if (!ReadRecordedGames(in, games, error)) {
            std::cerr << "hadrik-tune: " << argv[i] << ": " << error << '\n';
            return BAD_INPUT;
        }
    }
    const std::vector<TrainingPosition> positions = TrainingPositions(games, 6);
    std::cout << "# " << games.size() << " games, " << positions.size() << " quiet positions\n";
    if (positions.empty()) return 1;
    const double scale = FitScale(positions);
    std::cout << "# scale " << scale << " error " << EvaluationError(positions, scale) << '\n';
    TuneWeights(positions, scale, 30, [](int pass, double error) {
        std::cout << "# pass " << pass << " error " << error << std::endl;
    });
    const int* weights = reinterpret_cast<const int*>(&strong::evalWeights);
    std::cout << "{";
    for (std::size_t i = 0; i < sizeof(strong::EvalWeights) / sizeof(int); ++i)
        std::cout << (i ? ", " : "") << weights[i];
    std::cout << "}\n";
    return 0;
}
