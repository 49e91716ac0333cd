#pragma once

#include <QRect>

#include "resources/board_layout.h"

// The rectangles of the board window's 37 clickable cells (one CELL_WIDTH x CELL_HEIGHT each) in
// the unturned picture: the squares and both stands as the picture's layout places them.

// The top-left corner of a cell's rectangle; false (and (0, 0)) for a number outside 0..36.
bool CellOrigin(int cell, int& x, int& y);

// The cell under a point of the window, or -1. When the picture is turned, the point is turned
// back first (the exact inverse of turning the picture).
int CellAtPoint(int px, int py, bool flipped);

// The smallest rectangle of the picture that holds the board and both stands, the same with the
// picture turned: what a window over the board window must leave uncovered.
QRect BoardAndStandsArea();
