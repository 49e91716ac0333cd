#include "ui/board_geometry.h"

#include "app/board_cells.h"

namespace {

// Sente's hand slots by type 1..6 (FU, GI, KA, HI, KI, OU).
constexpr int SENTE_HAND_CORNERS[7][2] = {
    {0, 0}, {684, 212}, {684, 308}, {684, 404}, {772, 404}, {772, 308}, {772, 212},
};

}  // namespace

bool CellOrigin(int cell, int& x, int& y)
{
    x = y = 0;
    if (cell < 0 || cell >= CELL_COUNT) return false;
    if (IsSquareCell(cell)) {
        const int k = cell - FIRST_SQUARE_CELL;
        x = 572 - CELL_WIDTH * (k % 5);
        y = 20 + CELL_HEIGHT * (k / 5);
    } else if (cell >= 31) {
        x = SENTE_HAND_CORNERS[cell - 30][0];
        y = SENTE_HAND_CORNERS[cell - 30][1];
    } else {
        // Gote's block is sente's turned by 180° within the picture.
        x = BOARD_PICTURE_WIDTH - CELL_WIDTH - SENTE_HAND_CORNERS[cell + 1][0];
        y = BOARD_PICTURE_HEIGHT - CELL_HEIGHT - SENTE_HAND_CORNERS[cell + 1][1];
    }
    return true;
}

int CellAtPoint(int px, int py, bool flipped)
{
    if (flipped) {
        px = BOARD_PICTURE_WIDTH - 1 - px;
        py = BOARD_PICTURE_HEIGHT - 1 - py;
    }
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        int x, y;
        CellOrigin(cell, x, y);
        if (px >= x && px < x + CELL_WIDTH && py >= y && py < y + CELL_HEIGHT) return cell;
    }
    return NO_CELL;
}
