/*
 * Draws a position at half size by halving the rectangles of the full-size board layout, so both
 * boards share one geometry. ComposeSmallBoard lays down the board sheet, then the pieces on the
 * squares, then the stacks in hand, whose places come from SmallHandStack. The window stores only
 * a pointer to the position and composes the picture again at each paint.
 */
#include "ui/panels/small_board_dialog.h"

#include <QPainter>
#include <algorithm>

#include "ui/image_files.h"
#include "ui/panels/panel_window.h"

namespace {

constexpr int SMALL_FAN_STEP = HAND_FAN_STEP / 2;
// The 13th copy out still shows a sliver; from the 14th on they lie beyond the picture's edge.
constexpr int MAX_SHOWN_COPIES = 13;

}  // namespace

QPoint SmallSquareOrigin(int x, int y)
{
    const PictureRect square = SquareArea(x, y).Halved();
    return QPoint(square.x, square.y);
}

std::vector<QPoint> SmallHandStack(int side, int type, int count)
{
    std::vector<QPoint> copies;
    if (type < FU || type > OU || count < 1) return copies;
    const PictureRect slot = HandSlotArea(side, type).Halved();
    const int step = side == SENTE ? SMALL_FAN_STEP : -SMALL_FAN_STEP;
    // Runs from the farthest copy to the slot, so nearer copies overlap farther ones. Three sente
    // pieces give slot.x + 16, + 8 and + 0; for gote the offsets are negative.
    for (int j = std::min(count, MAX_SHOWN_COPIES) - 1; j >= 0; --j)
        copies.emplace_back(slot.x + step * j, slot.y);
    return copies;
}

QImage ComposeSmallBoard(const QImage& boardSheet, const QImage& pieceSheet,
                         const Position* position)
{
    QImage picture(SMALL_BOARD_WIDTH, SMALL_BOARD_HEIGHT, PICTURE_FORMAT);
    picture.fill(Qt::white);  // shows only when the board sheet is missing
    QPainter painter(&picture);
    if (!boardSheet.isNull()) painter.drawImage(0, 0, boardSheet);
    if (!position) return picture;

    const QSize cell(SMALL_CELL_WIDTH, SMALL_CELL_HEIGHT);
    for (int y = 0; y < BOARD_SIZE; ++y)
        for (int x = 0; x < BOARD_SIZE; ++x)
            DrawSheetCell(painter, SmallSquareOrigin(x, y), pieceSheet, position->BoardAt(x, y),
                          cell);
    // One loop serves both hands, since a code carries owner and type. A count of zero gives an
    // empty stack, and SmallHandStack drops types that have no slot.
    for (int code = PieceCode(FU, SENTE); code < HAND_CODES; ++code)
        for (QPoint at : SmallHandStack(OwnerOf(code), TypeOf(code), position->HandCount(code)))
            DrawSheetCell(painter, at, pieceSheet, code, cell);
    return picture;
}

CSmallBoardDialog::CSmallBoardDialog(QWidget* parent)
    : CPanelDialog(parent),
      boardSheet(LoadImageFile(QStringLiteral("board_s.png"))),
      pieceSheet(LoadImageFile(QStringLiteral("piece_s.png")))
{
    MakeToolWindow(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("盤"));
    setFixedSize(SMALL_BOARD_WIDTH, SMALL_BOARD_HEIGHT);
}

void CSmallBoardDialog::SetPosition(const Position* p)
{
    // The position is not copied, so a change made in place appears at the next repaint; passing
    // the same pointer again requests one.
    position = p;
    update();
}

void CSmallBoardDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, ComposeSmallBoard(boardSheet, pieceSheet, position));
}
