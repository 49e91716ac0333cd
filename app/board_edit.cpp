#include "app/board_edit.h"

#include "rules/notation.h"

void ApplyEditClick(BoardCodes& board, HandCounts& hands, int cell, int paletteCode)
{
    const int d = paletteCode;
    if ((cell >= 0 && cell <= 5) || (cell >= 31 && cell <= 36)) {
        const int side = cell <= 5 ? GOTE : SENTE;
        const int type = side == GOTE ? cell + 1 : cell - 30;
        if (d == 0) {
            int& count = hands[PieceCode(type, side)];
            if (count > 0) --count;
        } else if (OwnerOf(d) == side && d >= PieceCode(FU, side) && d <= PieceCode(KI, side)) {
            int& count = hands[d];
            if (count < MAX_HAND_COUNT) ++count;
        }
        return;
    }
    if (cell >= 6 && cell <= 30 && d != 1 && d >= 0 && d <= MAX_PIECE_CODE) {
        const int k = cell - 6;
        board[k % 5][k / 5] = d;
    }
}

std::string BoardCopyText(const Position& position)
{
    BoardCodes board;
    HandCounts hands;
    position.GetBoard(board, hands);
    std::string text = "{";
    for (int x = 0; x < BOARD_SIZE; ++x) {
        text += "{";
        for (int y = 0; y < BOARD_SIZE; ++y) text += std::to_string(board[x][y]) + ",";
        text += "},";
    }
    text += "}\n{";
    for (int count : hands) text += std::to_string(count) + ",";
    text += "}";
    return text;
}
