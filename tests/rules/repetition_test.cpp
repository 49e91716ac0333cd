#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/king_exposure.h"
#include "rules/repetition.h"
#include "tests/support/positions.h"
#include "tests/support/repetition_cycles.h"

// The repetition rule on made-up game histories and on games played out on the board.

namespace {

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
                    // Gote's move brought A back.
                    RepetitionCase{"BothCheckingEveryMoveTheLastMoverLoses",
                                   Cycle(3, {true, true, true, true}), GOTE, true},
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

PlyState StateOf(const Position& position)
{
    return {position.Hash(), position.SideToMove(), InCheck(position)};
}

class RepetitionCycles : public testing::TestWithParam<RepetitionCycle> {};

// Played three times over, the cycle brings its start back a fourth time: the game ends there
// with the row's verdict, and not before.
TEST_P(RepetitionCycles, EndTheGameAtTheFourthTimeWithTheirVerdict)
{
    const RepetitionCycle& c = GetParam();
    Position position = PositionFrom(c.start);
    std::vector<PlyState> game{StateOf(position)};
    for (int round = 0; round < 3; ++round)
        for (const std::string& move : SplitWords(c.moves)) {
            ASSERT_EQ(FourfoldRepetition(game).loser, -1) << "after move " << game.size() - 1;
            Play(position, move);
            game.push_back(StateOf(position));
        }
    const RepetitionVerdict verdict = FourfoldRepetition(game);
    EXPECT_EQ(verdict.loser, c.loser);
    EXPECT_EQ(verdict.perpetualCheck, c.perpetualCheck);
}

INSTANTIATE_TEST_SUITE_P(Board, RepetitionCycles, testing::ValuesIn(REPETITION_CYCLES),
                         [](const testing::TestParamInfo<RepetitionCycle>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
