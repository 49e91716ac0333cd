/*
 * Ties cell numbers to picture rectangles; drawing and clicking both go through CellArea, so a
 * cell is hit exactly where it is drawn.
 */
#include "ui/board_geometry.h"

#include "app/board_cells.h"

namespace {

PictureRect CellArea(int cell)
{
    if (IsSquareCell(cell)) return SquareArea(CellFile(cell), CellRank(cell));
    return HandSlotArea(HandCellSide(cell), HandCellType(cell));
}

}  // namespace

bool CellOrigin(int cell, int& x, int& y)
{
    x = y = 0;
    if (cell < 0 || cell >= CELL_COUNT) return false;
    const PictureRect area = CellArea(cell);
    x = area.x;
    y = area.y;
    return true;
}

int CellAtPoint(int px, int py, bool flipped)
{
    if (flipped) {
        // The -1 keeps the turned point inside the picture: (0, 0) becomes (879, 519).
        px = BOARD_PICTURE_WIDTH - 1 - px;
        py = BOARD_PICTURE_HEIGHT - 1 - py;
    }
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        if (CellArea(cell).Contains(px, py)) return cell;
    return NO_CELL;
}

QRect BoardAndStandsArea()
{
    // Starts null, which a union ignores, so the corner (0, 0) is not pulled in.
    QRect area;
    for (const PictureRect& r : {GRID_AREA, StandArea(SENTE), StandArea(GOTE)})
        area |= QRect(r.x, r.y, r.width, r.height);
    return area;
}
