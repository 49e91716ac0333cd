#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/positions.h"
#include "tools/match/openings.h"
#include "tools/match/referee.h"

// The referee's rules on positions and on made-up game histories.

namespace {

TEST(Referee, RefusesMovesThatAreIllegalOrLeaveTheKingToBeTaken)
{
    // Gote's rook on 5a pins sente's gold on 5d to its king on 5e.
    const Position pinned = PositionFrom("sfen r3k/5/5/G4/K4 b - 1");
    Move move;
    EXPECT_EQ(CheckMove("5d5c", pinned, move), "");
    EXPECT_NE(CheckMove("5d4d", pinned, move).find("leaves its king to be taken"),
              std::string::npos);
    EXPECT_NE(CheckMove("5e3e", pinned, move).find("illegal move"), std::string::npos);
    EXPECT_NE(CheckMove("0000", pinned, move).find("illegal move"), std::string::npos);
    EXPECT_NE(CheckMove("resign", pinned, move), "");
}

TEST(Referee, InCheckSeesAnAttackOnTheKingOfTheSideToMove)
{
    EXPECT_TRUE(InCheck(PositionFrom("sfen r3k/5/5/5/K4 b - 1")));
    EXPECT_FALSE(InCheck(PositionFrom("sfen r3k/5/5/G4/K4 b - 1")));
    EXPECT_FALSE(InCheck(PositionFrom("sfen r3k/5/5/5/K4 w - 1")));
}

// A game of a four-ply cycle A B C D repeated, ending at A; the flags mark which positions of the
// cycle have the side to move in check.
std::vector<PlyState> Cycle(int times, const std::array<bool, 4>& checks)
{
    std::vector<PlyState> game;
    for (int i = 0; i < 4 * times + 1; ++i)
        game.push_back(
            {.hash = std::uint64_t(100 + i % 4), .sideToMove = i % 2, .inCheck = checks[i % 4]});
    return game;
}

struct RepetitionCase {
    const char* name;
    std::vector<PlyState> game;
    int loser;
    bool perpetual;
};

void PrintTo(const RepetitionCase& c, std::ostream* out) { *out << c.name; }

class FourfoldRepetitionRule : public testing::TestWithParam<RepetitionCase> {};

TEST_P(FourfoldRepetitionRule, NamesTheLoser)
{
    const RepetitionCase& c = GetParam();
    const RepetitionVerdict verdict = FourfoldRepetition(c.game);
    EXPECT_EQ(verdict.loser, c.loser);
    EXPECT_EQ(verdict.perpetualCheck, c.perpetual);
}

INSTANTIATE_TEST_SUITE_P(
    Games, FourfoldRepetitionRule,
    testing::Values(RepetitionCase{"ThirdTimeGoesOn", Cycle(2, {}), -1, false},
                    RepetitionCase{"FourthTimeLosesForSente", Cycle(3, {}), SENTE, false},
                    // Sente's moves lead to B and D, gote's to A and C.
                    RepetitionCase{"SenteCheckingEveryMoveLoses",
                                   Cycle(3, {false, true, false, true}), SENTE, true},
                    RepetitionCase{"GoteCheckingEveryMoveLoses",
                                   Cycle(3, {true, false, true, false}), GOTE, true},
                    RepetitionCase{"SomeChecksAreNoPerpetualCheck",
                                   Cycle(3, {true, false, false, false}), SENTE, false},
                    RepetitionCase{"SameBoardOtherSideToMoveIsNoRepetition",
                                   {{1, 1, false},
                                    {1, 0, false},
                                    {1, 1, false},
                                    {1, 0, false},
                                    {1, 1, false},
                                    {1, 0, false}},
                                   -1,
                                   false}),
    [](const testing::TestParamInfo<RepetitionCase>& row) { return std::string(row.param.name); });

TEST(Openings, RandomOpeningsAreRepeatableDistinctLegalAndBalanced)
{
    const std::vector<Opening> openings = RandomOpenings(7, 4, 20);
    ASSERT_EQ(openings.size(), 20u);
    EXPECT_EQ(RandomOpenings(7, 4, 20), openings);
    EXPECT_NE(RandomOpenings(8, 4, 20), openings);
    std::set<std::uint64_t> ends;
    for (const Opening& opening : openings) {
        Position position;
        std::string error;
        ASSERT_TRUE(PlayMoves(opening, position, error)) << error;
        EXPECT_EQ(opening.size(), 4u);
        EXPECT_TRUE(IsBalanced(position));
        ends.insert(position.Hash());
    }
    EXPECT_EQ(ends.size(), openings.size());
}

// A search for more openings than the moves allow stops once it finds nothing new (it used to
// go on for a hundred tries per missing opening), and a long search reports how far it is.
TEST(Openings, TheSearchStopsWhenTheOpeningsRunOutAndReportsProgress)
{
    std::vector<int> heard;
    const std::vector<Opening> few =
        RandomOpenings(1, 1, 1000000, [&](int found) { heard.push_back(found); });
    EXPECT_GT(few.size(), 0u);
    EXPECT_LT(few.size(), 14u) << "one ply: at most the start position's moves";
    EXPECT_TRUE(heard.empty());

    const std::vector<Opening> many =
        RandomOpenings(1, 4, 250, [&](int found) { heard.push_back(found); });
    EXPECT_EQ(many.size(), 250u);
    EXPECT_EQ(heard, (std::vector<int>{100, 200}));
}

TEST(Openings, ABalanceCheckRefusesAPieceUpOrOneLostToACapture)
{
    EXPECT_TRUE(IsBalanced(PositionFrom("startpos")));
    EXPECT_FALSE(
        IsBalanced(PositionFrom("sfen rbsgk/4p/5/P4/KGSBR b R 1")));  // sente has a second rook
    // Level material, but gote's bishop on 3c, checking, stands to be taken by sente's silver.
    EXPECT_FALSE(IsBalanced(PositionFrom("sfen r1sgk/4p/2b2/P2S1/KG1BR b - 1")));
}

TEST(Openings, AFileOfLinesIsReadAndCheckedLineByLine)
{
    std::vector<Opening> openings;
    std::string error;
    std::istringstream good("# two lines\n5e4d 1a2b\n\nstartpos moves 2e3d\n");
    ASSERT_TRUE(ReadOpenings(good, openings, error)) << error;
    EXPECT_EQ(openings, (std::vector<Opening>{{"5e4d", "1a2b"}, {"2e3d"}}));

    std::istringstream bad("5e4d\n5e4d 5e4d\n");
    EXPECT_FALSE(ReadOpenings(bad, openings, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(openings.size(), 2u);  // left as it was
    std::istringstream empty("# nothing\n");
    EXPECT_FALSE(ReadOpenings(empty, openings, error));
}

}  // namespace
