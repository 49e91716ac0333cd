/*
 * Draws a small wooden board with its shadow and grid on a transparent canvas and lays one large
 * piece over it. Other sizes are scaled from this one drawing, so they all show the same picture.
 */
#include "tools/sprites/icon_image.h"

#include <QPainter>
#include <QPainterPath>

#include "tools/sprites/piece_tile.h"
#include "tools/sprites/texture.h"

namespace {

constexpr int SIZE = 256;

const WoodStyle BOARD_WOOD{QColor(212, 150, 80), QColor(170, 106, 48), 9, 20, 0.45f, 0.08f, 0.18f};

void DrawBoard(QPainter& p, const QRectF& r)
{
    QPainterPath board;
    board.addRoundedRect(r, 14, 14);
    p.drawImage(0, 0,
                SoftShadow(QSize(SIZE, SIZE), board.translated(0, 3), QColor(0, 0, 0, 140), 8));
    // The clip rounds the corners of the square texture and is undone before the border, whose
    // outer half lies outside the path.
    p.save();
    p.setClipPath(board);
    p.drawImage(r.topLeft(), WoodTexture(r.size().toSize(), BOARD_WOOD, 77));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 46, 18), 3));
    p.drawPath(board);
    const QRectF grid = r.adjusted(18, 18, -18, -18);
    p.setPen(QPen(QColor(30, 20, 10), 3, Qt::SolidLine, Qt::SquareCap));
    // Six lines each way bound five squares: the grid is 236 - 36 = 200 wide, so they fall every
    // 40 pixels from 28 to 228.
    for (int i = 0; i <= 5; ++i) {
        const qreal x = grid.left() + grid.width() * i / 5, y = grid.top() + grid.height() * i / 5;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
}

}  // namespace

QImage AppIcon()
{
    QImage icon(SIZE, SIZE, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBoard(p, QRectF(10, 10, 236, 236));
    DrawTile(p, QRectF(50, 28, 156, 196), QString::fromUtf8("将"), QColor(18, 12, 8), 0.6, 88);
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QImage AppIconAt(int size)
{
    const QImage icon = AppIcon();
    if (size == SIZE) return icon;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
