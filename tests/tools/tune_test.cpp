#include <gtest/gtest.h>

#include <sstream>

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
    for (const TrainingPosition& t : positions)
        EXPECT_EQ(t.score, t.position.Side() == SENTE ? 1.0 : 0.0);
}
