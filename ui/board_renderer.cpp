#include "ui/board_renderer.h"

#include <QPainter>

#include "app/board_cells.h"
#include "ui/board_geometry.h"

namespace {

enum HighlightCell { SENTE_ARRIVES = 0, SENTE_CAME_FROM = 1, GOTE_ARRIVES = 2, GOTE_CAME_FROM = 3 };

void DrawCell(QPainter& painter, const QImage& sheet, int sheetCell, int x, int y)
{
    if (sheet.isNull()) return;
    painter.drawImage(QPoint(x, y), sheet,
                      QRect(sheetCell * CELL_WIDTH, 0, CELL_WIDTH, CELL_HEIGHT));
}

void DrawHighlight(QPainter& painter, const QImage& select, int cell, int highlight)
{
    int x, y;
    if (cell >= 0 && CellOrigin(cell, x, y)) DrawCell(painter, select, highlight, x, y);
}

}  // namespace

QImage RenderBoard(const BoardScene& scene, const BoardSprites& sprites)
{
    QImage picture(BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        if (!sprites.board.isNull()) painter.drawImage(0, 0, sprites.board);

        // Highlights follow the side to move: the selection in its colour, the last move in the
        // colour of the side that made it.
        const bool goteToMove = scene.position && scene.position->SideToMove() == GOTE;
        DrawHighlight(painter, sprites.select, scene.selectedCell,
                      goteToMove ? GOTE_ARRIVES : SENTE_ARRIVES);
        DrawHighlight(painter, sprites.select, scene.lastFromCell,
                      goteToMove ? SENTE_CAME_FROM : GOTE_CAME_FROM);
        DrawHighlight(painter, sprites.select, scene.lastToCell,
                      goteToMove ? SENTE_ARRIVES : GOTE_ARRIVES);

        if (scene.position) {
            const Position& p = *scene.position;
            for (int x = 0; x < BOARD_SIZE; ++x)
                for (int y = 0; y < BOARD_SIZE; ++y) {
                    int cx, cy;
                    CellOrigin(SquareCell(x, y), cx, cy);
                    const int code = p.BoardAt(x, y);
                    DrawCell(painter, sprites.piece, code <= MAX_PIECE_CODE ? code : 0, cx, cy);
                }
            // Stacks fan out from the slot, sente's to the right and gote's to the left; the copy
            // on the slot itself is drawn last, on top.
            for (int code = 2; code < HAND_CODES; ++code) {
                const int n = p.HandCount(code);
                if (n <= 0) continue;
                const int side = OwnerOf(code);
                int x0, y0;
                CellOrigin(HandCell(side, TypeOf(code)), x0, y0);
                const int step = side == SENTE ? HAND_FAN_STEP : -HAND_FAN_STEP;
                for (int k = n - 1; k >= 0; --k)
                    DrawCell(painter, sprites.piece, code, x0 + step * k, y0);
            }
        }
    }
    if (scene.flipped) picture = picture.mirrored(true, true);  // (x, y) -> (879 - x, 519 - y)
    if (scene.thinking && !sprites.searching.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, sprites.searching);
    }
    return picture;
}
