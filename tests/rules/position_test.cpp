/*
 * Checks the state a Position carries through setup, play, undo and editing: board, hands, side to
 * move, ply, history, and the hash and score derived from them. Tests reach a state through
 * SetStartPosition, PositionFrom with Play, or SetBoard, then read it back through the accessors.
 * FullHash and FullScore recompute from the bare board and hands and serve as the reference; the
 * side to move enters the hash separately, through sideKey.
 */
#include <gtest/gtest.h>

#include "rules/evaluator.h"
#include "rules/position.h"
#include "rules/zobrist.h"
#include "tests/support/positions.h"

TEST(Position, StartPositionHasTheStandardArray)
{
    Position p;
    p.SetStartPosition();
    // The first index is the file less one and the second the rank counted from a, so (4, 3) is 5d
    // with sente's pawn and (0, 1) is 1b with gote's.
    EXPECT_EQ(p.BoardAt(4, 4), 12);
    EXPECT_EQ(p.BoardAt(0, 0), 13);
    EXPECT_EQ(p.BoardAt(4, 3), 2);
    EXPECT_EQ(p.BoardAt(0, 1), 3);
    for (int code = 0; code < HAND_CODES; ++code) EXPECT_EQ(p.HandCount(code), 0);
    EXPECT_EQ(p.SideToMove(), SENTE);
    EXPECT_EQ(p.Ply(), 0);
    EXPECT_TRUE(p.History().empty());
    for (int side = 0; side < 2; ++side)
        for (int x = 0; x < BOARD_SIZE; ++x)
            EXPECT_EQ(p.PawnOnFile(side, x), (side == SENTE && x == 4) || (side == GOTE && x == 0))
                << "side " << side << " file index " << x;
    EXPECT_EQ(p.Score(), 0) << "the start is symmetric under a half turn";
}

TEST(Position, ReadersAnswerZeroOutsideTheirRange)
{
    Position p;
    p.SetStartPosition();
    EXPECT_EQ(p.BoardAt(5, 0), 0);
    EXPECT_EQ(p.BoardAt(0, -1), 0);
    EXPECT_EQ(p.HandCount(14), 0);
    EXPECT_EQ(p.HandCount(-1), 0);
}

TEST(Position, CopyCarriesItsOwnHistory)
{
    Position original = PositionFrom("startpos");
    // Two pawn moves, then a four-ply shuttle out and back played twice: 2 + 8 = 10 plies.
    Play(original, "5d5c 1b1c 2e3d 2a2b 3d2e 2b2a 2e3d 2a2b 3d2e 2b2a");
    ASSERT_EQ(original.History().size(), 10u);

    Position copy = original;
    ASSERT_EQ(copy.History().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(copy.History()[i].move, original.History()[i].move);
    ASSERT_TRUE(copy.UnmakeMove());
    EXPECT_EQ(original.History().size(), 10u);
    EXPECT_EQ(original.Ply(), 10);
    EXPECT_NE(copy.Hash(), original.Hash());
}

TEST(Position, SetBoardKeepsSideToMovePlyAndHistory)
{
    Position p = PositionFrom("startpos moves 5d5c");
    ASSERT_EQ(p.SideToMove(), GOTE);
    BoardCodes board;
    HandCounts hands;
    p.GetBoard(board, hands);
    // Changing the hands makes a stale score show; the unedited board would match FullScore even
    // if SetBoard had recomputed nothing.
    hands[PieceCode(GI, GOTE)] = 2;
    p.SetBoard(board, hands);
    EXPECT_EQ(p.SideToMove(), GOTE);
    EXPECT_EQ(p.Ply(), 1);
    EXPECT_EQ(p.History().size(), 1u);
    EXPECT_EQ(p.HandCount(PieceCode(GI, GOTE)), 2);
    EXPECT_EQ(p.Hash(), FullHash(board, hands)) << "SetBoard leaves the side key out";
    EXPECT_EQ(p.Score(), FullScore(board, hands));
}

// Code 1 and other codes the rules do not know can only come from an edited board; they are
// stored as empty squares, so no table is ever read with them.
TEST(Position, SetBoardStoresUnknownCodesAsEmptySquares)
{
    Position p;
    BoardCodes board{};
    board[0][0] = 1;
    board[1][1] = -5;
    board[2][2] = 22;
    board[3][3] = 1000;
    board[4][4] = PieceCode(OU, SENTE);
    HandCounts hands{};
    hands[0] = 3;
    hands[1] = 4;
    p.SetBoard(board, hands);
    EXPECT_EQ(p.BoardAt(0, 0), 0);
    EXPECT_EQ(p.BoardAt(1, 1), 0);
    EXPECT_EQ(p.BoardAt(2, 2), 0);
    EXPECT_EQ(p.BoardAt(3, 3), 0);
    EXPECT_EQ(p.BoardAt(4, 4), PieceCode(OU, SENTE));
    EXPECT_EQ(p.HandCount(0), 0);
    EXPECT_EQ(p.HandCount(1), 0);
    // The reference board holds the king alone, so a dropped code that still left a key in the
    // hash would fail here.
    BoardCodes empty{};
    empty[4][4] = PieceCode(OU, SENTE);
    EXPECT_EQ(p.Hash(), FullHash(empty, HandCounts{}));
}

// The hash keys cover hand counts 0..7; counts from outside are kept in that range.
TEST(Position, SetBoardKeepsHandCountsWithinTheKeyedRange)
{
    Position p;
    BoardCodes board{};
    HandCounts hands{};
    hands[PieceCode(FU, SENTE)] = 9;
    hands[PieceCode(KA, GOTE)] = -2;
    p.SetBoard(board, hands);
    EXPECT_EQ(p.HandCount(PieceCode(FU, SENTE)), 7);
    EXPECT_EQ(p.HandCount(PieceCode(KA, GOTE)), 0);
}

TEST(Position, WinnerFollowsAKingInHand)
{
    Position p;
    // Both kings stand on this board throughout, so the results 0, 1 and -1 come from the hands
    // alone.
    BoardCodes board = StartBoard();
    HandCounts hands{};
    p.SetBoard(board, hands);
    EXPECT_EQ(p.Winner(), 0);
    hands[SENTE_KING] = 1;
    p.SetBoard(board, hands);
    EXPECT_EQ(p.Winner(), 1) << "whatever else stands on the board";
    hands[SENTE_KING] = 0;
    hands[GOTE_KING] = 1;
    p.SetBoard(board, hands);
    EXPECT_EQ(p.Winner(), -1);
}

TEST(Position, SetSideToMoveAddsTheSideKeyOnce)
{
    Position p;
    p.SetStartPosition();
    const std::uint64_t start = p.Hash();
    p.SetSideToMove(GOTE);
    EXPECT_EQ(p.SideToMove(), GOTE);
    EXPECT_EQ(p.Hash(), start ^ sideKey);
    EXPECT_EQ(p.Ply(), 0);
    // Setting the same side again must change nothing: a second XOR of sideKey would cancel the
    // first and give back the hash for sente.
    p.SetSideToMove(GOTE);
    EXPECT_EQ(p.Hash(), start ^ sideKey);
    p.SetSideToMove(SENTE);
    EXPECT_EQ(p.Hash(), start);
}
