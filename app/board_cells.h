#pragma once

#include "rules/move.h"

// Cell indices of the board window: gote's hand slots 0..5 (type - 1), the squares 6 + 5y + x,
// sente's hand slots 31..36 (30 + type); -1 for none.
constexpr int NO_CELL = -1;
constexpr int FIRST_SQUARE_CELL = 6;
constexpr int LAST_SQUARE_CELL = 30;
constexpr int CELL_COUNT = 37;

constexpr int SquareCell(int x, int y) { return FIRST_SQUARE_CELL + BOARD_SIZE * y + x; }
constexpr bool IsSquareCell(int cell)
{
    return cell >= FIRST_SQUARE_CELL && cell <= LAST_SQUARE_CELL;
}
constexpr int HandCell(int side, int type)
{
    return side == SENTE ? LAST_SQUARE_CELL + type : type - 1;
}
constexpr bool IsHandCell(int cell)
{
    return (cell >= 0 && cell < FIRST_SQUARE_CELL) ||
           (cell > LAST_SQUARE_CELL && cell < CELL_COUNT);
}

// The square of a square cell.
constexpr int CellFile(int cell) { return (cell - FIRST_SQUARE_CELL) % BOARD_SIZE; }
constexpr int CellRank(int cell) { return (cell - FIRST_SQUARE_CELL) / BOARD_SIZE; }
// The owner and piece type of a hand cell.
constexpr int HandCellSide(int cell) { return cell < FIRST_SQUARE_CELL ? GOTE : SENTE; }
constexpr int HandCellType(int cell)
{
    return cell < FIRST_SQUARE_CELL ? cell + 1 : cell - LAST_SQUARE_CELL;
}
