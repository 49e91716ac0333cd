/*
 * Checks both evaluators on set-up positions. A king in hand gives a win score that shrinks with
 * the ply; otherwise a material score is clamped and hash-derived noise is added on top.
 */
#include <gtest/gtest.h>

#include "rules/evaluator.h"
#include "tests/support/positions.h"

namespace {

// Maps the low eight hash bits to -128..127, so the expected noise must be taken from the position
// after its last change.
int Noise(const Position& p) { return int(p.Hash() & 0xFF) - 128; }

}  // namespace

TEST(Evaluators, StartPositionScoresOnlyItsNoise)
{
    Position p = PositionFrom("startpos");
    EXPECT_EQ(BoardEvaluator().Evaluate(p), Noise(p));
    EXPECT_EQ(PieceEvaluator().Evaluate(p), Noise(p));
}

TEST(Evaluators, WonGameScoresByPly)
{
    BoardCodes board = StartBoard();
    HandCounts hands{};
    hands[SENTE_KING] = 1;
    Position p = PositionFrom("startpos");
    // SetBoard keeps the ply, so these null moves make the win worth 100000000 - 37 = 99999963.
    for (int i = 0; i < 37; ++i) p.MakeNullMove();
    p.SetBoard(board, hands);
    EXPECT_EQ(BoardEvaluator().Evaluate(p), 100000000 - 37);
    EXPECT_EQ(PieceEvaluator().Evaluate(p), 100000000 - 37);

    hands[SENTE_KING] = 0;
    hands[GOTE_KING] = 1;
    // Taking back one null move leaves ply 36. Scores are from sente's side whoever is to move, so
    // gote's win is negative.
    p.UnmakeMove();
    p.SetBoard(board, hands);
    EXPECT_EQ(BoardEvaluator().Evaluate(p), 36 - 100000000);
    EXPECT_EQ(PieceEvaluator().Evaluate(p), 36 - 100000000);
}

TEST(Evaluators, HugeMaterialIsClampedBelowAWin)
{
    // Seven of every kind in sente's hand and rooks everywhere: far above the clamp.
    BoardCodes board{};
    for (auto& file : board)
        for (int& code : file) code = PieceCode(RY, SENTE);
    HandCounts hands{};
    for (int t = FU; t <= KI; ++t) hands[PieceCode(t, SENTE)] = 7;
    Position p;
    p.SetBoard(board, hands);
    ASSERT_GT(p.Score(), 99990000);
    // Noise is added after the clamp; even 99990000 + 127 stays below a win at any ordinary ply.
    EXPECT_EQ(BoardEvaluator().Evaluate(p), 99990000 + Noise(p));
    EXPECT_EQ(PieceEvaluator().Evaluate(p), 99990000 + Noise(p));
}

TEST(Evaluators, PieceEvaluatorIsTheBoardScoreWithoutPlacement)
{
    // The rook takes the bishop on 3c, which joins the pawn in sente's hand.
    Position p = PositionFrom("sfen 4k/5/2b2/2R2/K4 b P 1 moves 3d3c");
    // Sente: king and rook on the board, pawn and bishop in hand; gote: its king alone.
    const int material = 6211828 + 2188636 + 3056612;
    EXPECT_EQ(PieceEvaluator().Evaluate(p), material + Noise(p));
}
