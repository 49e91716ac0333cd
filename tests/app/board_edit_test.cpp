/*
 * Checks how clicks in the board editor change board codes and hand counts, and how a position is
 * written out as text for copying. A click is a cell number plus a palette code, applied in place
 * to arrays the test owns. Expected values follow from the start board, indexed by x first, then
 * y.
 */
#include <gtest/gtest.h>

#include "app/board_cells.h"
#include "app/board_edit.h"
#include "tests/support/positions.h"

namespace {

constexpr int GOTE_GI_SLOT = 1;
constexpr int SENTE_KA_SLOT = 33;

}  // namespace

struct EditCase {
    const char* name;
    int cell;
    int palette;
    int handCode;  // the count to look at, or -1
    int handBefore;
    int handAfter;
};

// Clicks of the board editor on the hand slots, with the palette's chosen code.
TEST(BoardEdit, HandSlotClicks)
{
    // Adding goes by the palette's code, so the slot need only belong to the same side. Erasing
    // goes by the slot, since code 0 names no piece: slot 33 with two bishops keeps one.
    const EditCase cases[] = {
        {"gote silver on any gote slot adds one", GOTE_GI_SLOT + 3, PieceCode(GI, GOTE),
         PieceCode(GI, GOTE), 0, 1},
        {"gote silver on a sente slot changes nothing", 31, PieceCode(GI, GOTE),
         PieceCode(GI, GOTE), 0, 0},
        {"eraser on sente's bishop slot takes one", SENTE_KA_SLOT, 0, PieceCode(KA, SENTE), 2, 1},
        {"eraser on an empty slot does nothing", SENTE_KA_SLOT, 0, PieceCode(KA, SENTE), 0, 0},
        {"a king never goes to a hand", 36, PieceCode(OU, SENTE), PieceCode(OU, SENTE), 0, 0},
        {"a promoted piece never goes to a hand", 31, PieceCode(TO, SENTE), PieceCode(FU, SENTE), 0,
         0},
        {"no more than seven of a kind", 31, PieceCode(FU, SENTE), PieceCode(FU, SENTE), 7, 7},
        {"sente gold on a sente slot", 31, PieceCode(KI, SENTE), PieceCode(KI, SENTE), 6, 7},
    };
    for (const EditCase& c : cases) {
        BoardCodes board = StartBoard();
        HandCounts hands{};
        hands[c.handCode] = c.handBefore;
        ApplyEditClick(board, hands, c.cell, c.palette);
        EXPECT_EQ(hands[c.handCode], c.handAfter) << c.name;
        EXPECT_EQ(board, StartBoard()) << c.name;
    }
}

TEST(BoardEdit, SquareClicks)
{
    BoardCodes board = StartBoard();
    HandCounts hands{};
    ApplyEditClick(board, hands, SquareCell(2, 2), PieceCode(OU, SENTE));
    EXPECT_EQ(board[2][2], PieceCode(OU, SENTE)) << "a second sente king, as asked";
    ApplyEditClick(board, hands, SquareCell(4, 4), 0);
    EXPECT_EQ(board[4][4], 0) << "the eraser empties a square";
    // Gote's king, code 13, stands on (0, 0) from the start, so an ignored click leaves it there.
    ApplyEditClick(board, hands, SquareCell(0, 0), 1);
    EXPECT_EQ(board[0][0], PieceCode(OU, GOTE)) << "code 1 is no piece and is never placed";
    ApplyEditClick(board, hands, -1, PieceCode(FU, SENTE));
    ApplyEditClick(board, hands, 37, PieceCode(FU, SENTE));
    EXPECT_EQ(hands, HandCounts{}) << "cells outside the window change nothing";
}

TEST(BoardCopy, TextIsTheBoardsCodesThenTheHandCounts)
{
    Position start = PositionFrom("startpos");
    // Each inner group is one file from rank 1 down, so the first begins with gote's king (13) and
    // pawn (3).
    EXPECT_EQ(BoardCopyText(start),
              "{{13,3,0,0,8,},{11,0,0,0,6,},{5,0,0,0,4,},{7,0,0,0,10,},{9,0,0,2,12,},}\n"
              "{0,0,0,0,0,0,0,0,0,0,0,0,0,0,}");
    Position twoGotePawns = PositionFrom("sfen 4k/5/5/5/K4 b 2p 1");
    const std::string text = BoardCopyText(twoGotePawns);
    // Only the hand line follows the line break; lower-case 2p gives gote two pawns, counted at
    // index 3, the code of a gote pawn.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "{0,0,0,2,0,0,0,0,0,0,0,0,0,0,}");
}
