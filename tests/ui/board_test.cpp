/*
 * Checks the mapping between cells and picture points in both directions, then compares rendered
 * boards pixel by pixel with pictures composed from the same sprite sheets. Expected and Area both
 * take their place from CellOrigin, so a wrong origin would shift the two alike and go unnoticed
 * there. The geometry test guards against that by holding the origins to literal coordinates.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "app/board_cells.h"
#include "rules/notation.h"
#include "tests/support/positions.h"
#include "ui/board_geometry.h"
#include "ui/board_renderer.h"
#include "ui/image_files.h"

TEST(BoardGeometry, EachCellCoversItsRectangleOfThePicture)
{
    struct {
        int cell, x, y;
    } origins[] = {
        {SquareCell(0, 0), 572, 20},     {SquareCell(4, 4), 220, 404},
        {HandCell(SENTE, FU), 684, 212}, {HandCell(SENTE, HI), 772, 404},
        {HandCell(GOTE, FU), 108, 212},  {HandCell(GOTE, HI), 20, 20},
        {HandCell(GOTE, OU), 20, 212},
    };
    for (const auto& o : origins) {
        int x, y;
        EXPECT_TRUE(CellOrigin(o.cell, x, y));
        EXPECT_EQ(x, o.x) << o.cell;
        EXPECT_EQ(y, o.y) << o.cell;
        EXPECT_EQ(CellAtPoint(o.x, o.y, false), o.cell);
        // The last pixel still inside an 88 x 96 cell: both far edges belong to the cell.
        EXPECT_EQ(CellAtPoint(o.x + 87, o.y + 95, false), o.cell);
    }
    // Starting from 7 shows that a refused cell number still overwrites x, with 0.
    int x = 7, y = 7;
    EXPECT_FALSE(CellOrigin(37, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(CellOrigin(-1, x, y));

    EXPECT_EQ(CellAtPoint(0, 0, true), NO_CELL)
        << "the window's corner shows picture point (879, 519)";
    // A turned view maps (x, y) to (879 - x, 519 - y), so this point, (307, 499), lands on (572,
    // 20), the square's origin.
    EXPECT_EQ(CellAtPoint(879 - 572, 519 - 20, true), SquareCell(0, 0));
    EXPECT_EQ(CellAtPoint(210, 300, false), NO_CELL) << "between gote's hand and the board";
    // The slot at 684 ends at x = 771. A copy fanned 16 to the right would reach 787, yet x = 780
    // already belongs to the next slot.
    EXPECT_EQ(CellAtPoint(684 + 16 + 80, 212 + 10, false), HandCell(SENTE, OU))
        << "a fanned copy is clickable only inside its slot's rectangle";
}

namespace {

BoardSprites LoadSprites()
{
    return {LoadImageFile(QStringLiteral("board.png")), LoadImageFile(QStringLiteral("piece.png")),
            LoadImageFile(QStringLiteral("select.png")),
            LoadImageFile(QStringLiteral("searching.png"))};
}

// The sheet is one row of cells side by side, so cell 2 starts at x = 176.
QImage Cell(const QImage& sheet, int cell)
{
    return sheet.copy(cell * CELL_WIDTH, 0, CELL_WIDTH, CELL_HEIGHT);
}

// The picture's 88 x 96 area at a cell drawn on its own: the board's background with the layers
// given, composed the same way.
QImage Expected(const BoardSprites& s, int cell, std::initializer_list<QImage> layers)
{
    int x, y;
    CellOrigin(cell, x, y);
    QImage area = s.board.copy(x, y, CELL_WIDTH, CELL_HEIGHT);
    QPainter painter(&area);
    for (const QImage& layer : layers) painter.drawImage(0, 0, layer);
    return area;
}

// Cuts the rectangle that Expected composes; the picture must be unturned, as CellOrigin knows
// nothing of flipping.
QImage Area(const QImage& picture, int cell, int dx = 0)
{
    int x, y;
    CellOrigin(cell, x, y);
    return picture.copy(x + dx, y, CELL_WIDTH, CELL_HEIGHT);
}

}  // namespace

TEST(BoardRenderer, LayersInOrder)
{
    const BoardSprites s = LoadSprites();
    ASSERT_FALSE(s.board.isNull() || s.piece.isNull() || s.select.isNull() || s.searching.isNull());
    Position p =
        PositionFrom("sfen 4k/5/5/5/K4 w 2B 1");  // gote to move, two bishops in sente's hand
    // The scene keeps only a pointer to the position, so p has to outlive every render.
    BoardScene scene;
    scene.position = &p;
    scene.selectedCell = SquareCell(2, 2);
    scene.lastFromCell = SquareCell(1, 1);
    scene.lastToCell = SquareCell(2, 2);
    const QImage picture = RenderBoard(scene, s);
    ASSERT_EQ(picture.size(), QSize(880, 520));

    // Gote to move: the selection in gote's colour (2), the last move in sente's (1 from, 0 to),
    // the destination's highlight over the selection's.
    EXPECT_EQ(Area(picture, SquareCell(2, 2)),
              Expected(s, SquareCell(2, 2), {Cell(s.select, 2), Cell(s.select, 0)}));
    EXPECT_EQ(Area(picture, SquareCell(1, 1)), Expected(s, SquareCell(1, 1), {Cell(s.select, 1)}));
    EXPECT_EQ(Area(picture, SquareCell(4, 4)),
              Expected(s, SquareCell(4, 4), {Cell(s.piece, PieceCode(OU, SENTE))}));
    // The second bishop in hand lies 16 pixels right of the slot, under the first.
    EXPECT_EQ(Area(picture, HandCell(SENTE, KA)).pixel(44, 48),
              Expected(s, HandCell(SENTE, KA), {Cell(s.piece, 6)}).pixel(44, 48));

    // Both flags are set together because only then does the order show: an overlay drawn before
    // the turn would come out upside down.
    scene.flipped = true;
    scene.thinking = true;
    const QImage turned = RenderBoard(scene, s);
    scene.flipped = false;
    scene.thinking = false;
    QImage expected = RenderBoard(scene, s).mirrored(true, true);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&expected);
        painter.drawImage(0, 0, s.searching);
    }
    EXPECT_EQ(turned, expected) << "turned first, then the overlay upright";
}

TEST(BoardRenderer, MissingSheetsLeaveTheirLayersOut)
{
    Position p = PositionFrom("startpos");
    BoardScene scene;
    scene.position = &p;
    // Thinking is on so that the absent overlay is reached too.
    scene.thinking = true;
    const QImage picture = RenderBoard(scene, BoardSprites{});
    EXPECT_EQ(picture.size(), QSize(880, 520));
    // Zero means fully transparent, so the picture has to be cleared before drawing; the point is
    // the centre of the board's middle square.
    EXPECT_EQ(picture.pixel(440, 260), 0u) << "nothing drawn, nothing failed";
}
