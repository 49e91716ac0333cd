#pragma once

// Cell indices of the board window: gote's hand slots 0..5 (type - 1), the squares 6 + 5y + x,
// sente's hand slots 31..36 (30 + type); -1 for none.
constexpr int NO_CELL = -1;
constexpr int FIRST_SQUARE_CELL = 6;
constexpr int LAST_SQUARE_CELL = 30;
constexpr int CELL_COUNT = 37;

constexpr int SquareCell(int x, int y) { return FIRST_SQUARE_CELL + 5 * y + x; }
constexpr bool IsSquareCell(int cell) { return cell >= FIRST_SQUARE_CELL && cell <= LAST_SQUARE_CELL; }
constexpr int HandCell(int side, int type) { return side == 0 ? 30 + type : type - 1; }
