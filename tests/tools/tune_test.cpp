#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "engine/strong/strong_eval.h"
#include "tools/tune/game_records.h"
#include "tools/tune/texel.h"

namespace {

const char RECORDS[] =
    "[Game \"1\"]\n"
    "[Opening \"3e2d 2a2b\"]\n"
    "[Result \"0-1\"]\n"
    "[Termination \"sente mated\"]\n"
    "\n"
    "2. 2d2c 2b2c 3. 1e1d\n"
    "2c2d 0-1\n"
    "\n"
    "[Game \"2\"]\n"
    "[Opening \"\"]\n"
    "[Result \"1-0\"]\n"
    "[Fault \"gote: no bestmove\"]\n"
    "\n"
    "1. 3e2d 1-0\n"
    "\n";

}  // namespace

// The games of a record file come back with their opening and moves in order; a game with a
// fault is left out.
TEST(TuneRecords, ReadsTheSoundGamesOfAMatchRecord)
{
    std::istringstream in(RECORDS);
    std::vector<RecordedGame> games;
    std::string error;
    ASSERT_TRUE(ReadRecordedGames(in, games, error)) << error;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves,
              (std::vector<std::string>{"3e2d", "2a2b", "2d2c", "2b2c", "1e1d", "2c2d"}));
    EXPECT_EQ(games[0].senteScore, 0.0);

    std::istringstream bad("position startpos\n");
    EXPECT_FALSE(ReadRecordedGames(bad, games, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

// Each training position carries the result for its own side to move.
TEST(TuneRecords, ScoresEachPositionForItsSideToMove)
{
    RecordedGame game;
    game.moves = {"3e2d", "2a2b", "4e3d", "4a5b", "5e4e", "5a4a", "4e5e", "4a5a"};
    game.senteScore = 1.0;
    const std::vector<TrainingPosition> positions = TrainingPositions({game}, 2);
    ASSERT_FALSE(positions.empty());
    for (const TrainingPosition& t : positions) EXPECT_EQ(t.score, t.senteToMove ? 1.0 : 0.0);
}

// A short fit lowers the error, and the weights source holds every weight in the table's order.
TEST(TuneWeights, FitLowersTheErrorAndTheSourceHoldsEveryWeight)
{
    RecordedGame won, lost;
    won.moves = {"3e2d", "2a2b", "4e3d", "4a5b", "5e4e", "5a4a", "4e5e", "4a5a", "2d2c", "2b2c"};
    won.senteScore = 1.0;
    lost.moves = {"5d5c", "1b1c", "2e3d", "4a3b", "1e1c", "2a1b", "1c1b", "1a1b"};
    lost.senteScore = 0.0;
    ASSERT_FALSE(TrainingPositions({lost}, 0).empty());
    const std::vector<TrainingPosition> positions = TrainingPositions({won, lost}, 0);

    const strong::EvalWeights saved = strong::evalWeights;
    const double before = EvaluationError(positions, 400);
    TuneSettings settings;
    settings.epochs = 50;
    int reports = 0;
    TuneWeights(positions, settings, [&](int, double) { ++reports; });
    EXPECT_LT(EvaluationError(positions, 400), before);
    EXPECT_EQ(reports, 1);

    std::ostringstream source;
    WriteWeightsSource(source);
    const std::string text = source.str();
    std::vector<int> written;
    const std::size_t body = text.find("weights = {");
    ASSERT_NE(body, std::string::npos);
    for (std::size_t i = body; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
            std::size_t used = 0;
            written.push_back(std::stoi(text.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    const int* table = reinterpret_cast<const int*>(&strong::evalWeights);
    EXPECT_EQ(written, std::vector<int>(table, table + sizeof(strong::EvalWeights) / sizeof(int)));
    strong::evalWeights = saved;
}
