#include <gtest/gtest.h>

#include <random>

#include "engine/strong/strong_eval.h"
#include "rules/notation.h"
#include "tests/support/positions.h"

using namespace strong;

namespace {

// The same position seen from the other seat: the board turned half round, every piece and hand
// given to the other side, and the other side to move.
Position Turned(const Position& p)
{
    BoardCodes codes{}, turnedCodes{};
    HandCounts hands{}, turnedHands{};
    p.GetBoard(codes, hands);
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = codes[x][y];
            turnedCodes[4 - x][4 - y] = code ? code ^ 1 : 0;
        }
    for (int code = FIRST_PIECE_CODE; code < HAND_CODES; ++code)
        turnedHands[code ^ 1] = hands[code];
    Position turned;
    turned.SetBoard(turnedCodes, turnedHands);
    turned.SetSideToMove(p.SideToMove() ^ 1);
    return turned;
}

int EvaluationOf(const Position& p)
{
    SPosition s;
    EXPECT_TRUE(s.Set(p)) << ToSfen(p);
    return Evaluate(s);
}

}  // namespace

// Every term is counted alike for both sides from their own seats: a position and its turned
// copy have the same value for the side to move, along random games from varied starts.
TEST(StrongEvaluation, IsTheSameFromEitherSeat)
{
    std::mt19937 random(5);
    for (const char* start :
         {"startpos", "sfen 2k2/5/5/5/2K2 b 2P2S2G2B2R 1", "sfen 4k/1P3/5/3p1/K4 b SGsg 1",
          "sfen r1+Bgk/4+p/5/P4/KGS1R w Sb 1"}) {
        for (int game = 0; game < 10; ++game) {
            Position p = PositionFrom(start);
            for (int ply = 0; ply < 60; ++ply) {
                ASSERT_EQ(EvaluationOf(p), EvaluationOf(Turned(p))) << ToSfen(p);
                SPosition s;
                ASSERT_TRUE(s.Set(p));
                MoveList list;
                s.GenerateAll(list);
                std::vector<SMove> legal;
                for (int i = 0; i < list.size; ++i)
                    if (s.IsLegalMove(list.moves[i])) legal.push_back(list.moves[i]);
                if (legal.empty()) break;
                p.MakeMove(ToRulesMove(legal[random() % legal.size()]));
            }
        }
    }
}

// The value belongs to the side to move: a lead for one side is a deficit for the other.
TEST(StrongEvaluation, FavoursTheSideWithMoreMaterial)
{
    const Position ahead = PositionFrom("sfen rbsgk/4p/5/P4/KGSBR b R 1");
    EXPECT_GT(EvaluationOf(ahead), 0);
    EXPECT_LT(EvaluationOf(PositionFrom("sfen rbsgk/4p/5/P4/KGSBR w R 1")), 0);
}

// A board set up by hand can hold far more material than a game: its value still stays short of
// the mate values, for either side.
TEST(StrongEvaluation, StaysShortOfTheMateValuesOnCrowdedBoards)
{
    const std::string crowded = "k+R+R+R+R/+R+R+R+R+R/+R+R+R+R+R/+R+R+R+R+R/+R+R+R+RK";
    const int ahead = EvaluationOf(PositionFrom("sfen " + crowded + " b 7P7S7G7B7R 1"));
    EXPECT_GT(ahead, 0);
    EXPECT_LT(ahead, MATE_BOUND);
    const int behind = EvaluationOf(PositionFrom("sfen " + crowded + " w 7P7S7G7B7R 1"));
    EXPECT_LT(behind, 0);
    EXPECT_GT(behind, -MATE_BOUND);
}
