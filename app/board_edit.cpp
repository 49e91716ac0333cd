/*
 * Applies one palette click to arrays the caller owns, and prints a position's board and hands as
 * brace-delimited text; neither function keeps state between calls.
 */
#include "app/board_edit.h"

#include "app/board_cells.h"

void ApplyEditClick(BoardCodes& board, HandCounts& hands, int cell, int paletteCode)
{
    const int d = paletteCode;
    if (IsHandCell(cell)) {
        const int side = HandCellSide(cell);
        const int type = HandCellType(cell);
        if (d == 0) {
            // Erasing goes by the slot clicked, as the palette code is 0 here: cell 33 is sente's
            // type 3.
            int& count = hands[PieceCode(type, side)];
            if (count > 0) --count;
        } else if (d >= FirstDropCode(side) && d <= LastDropCode(side) && OwnerOf(d) == side) {
            int& count = hands[d];
            if (count < MAX_HAND_COUNT) ++count;
        }
        return;
    }
    if (IsSquareCell(cell) && (d == 0 || IsPieceCode(d))) board[CellFile(cell)][CellRank(cell)] = d;
}

std::string BoardCopyText(const Position& position)
{
    BoardCodes board;
    HandCounts hands;
    position.GetBoard(board, hands);
    std::string text = "{";
    for (int x = 0; x < BOARD_SIZE; ++x) {
        text += "{";
        // Each number carries its own comma, the last of a group included, so a reader must accept
        // trailing ones.
        for (int y = 0; y < BOARD_SIZE; ++y) text += std::to_string(board[x][y]) + ",";
        text += "},";
    }
    text += "}\n{";
    for (int count : hands) text += std::to_string(count) + ",";
    text += "}";
    return text;
}
