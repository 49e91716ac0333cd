#pragma once

// The board window's picture and the rectangles of its 37 clickable cells (88 x 96 each) in the
// unturned picture: square (x, y) at (572 - 88x, 20 + 96y), so file 1 is drawn rightmost and
// rank 1 at the top; sente's hand block at the right, gote's the same block turned by 180°.
constexpr int BOARD_PICTURE_WIDTH = 880;
constexpr int BOARD_PICTURE_HEIGHT = 520;
constexpr int CELL_WIDTH = 88;
constexpr int CELL_HEIGHT = 96;
constexpr int HAND_FAN_STEP = 16;  // pixels between stacked copies of a piece in hand

// The top-left corner of a cell's rectangle; false (and (0, 0)) for a number outside 0..36.
bool CellOrigin(int cell, int& x, int& y);

// The cell under a point of the window, or -1. When the picture is turned, the point is turned
// back first (the exact inverse of turning the picture).
int CellAtPoint(int px, int py, bool flipped);
