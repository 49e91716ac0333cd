#include "tools/sprites/select_image.h"

#include <QPainter>

#include "tools/sprites/layout.h"

namespace {

struct Mark {
    QColor fill;
    QColor rim;  // a band inside the cell's edge, so the mark reads around a piece
};

const Mark MARKS[4] = {
    {QColor(255, 120, 24, 120), QColor(222, 70, 0, 230)},   // sente arrives
    {QColor(255, 150, 60, 52), QColor(235, 110, 30, 120)},  // sente came from
    {QColor(40, 120, 255, 115), QColor(10, 70, 220, 230)},  // gote arrives
    {QColor(70, 150, 255, 50), QColor(40, 110, 235, 120)},  // gote came from
};

}  // namespace

QImage SelectStrip(int shrink)
{
    const int w = CELL_WIDTH / shrink, h = CELL_HEIGHT / shrink;
    QImage strip(4 * w, h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal rim = shrink == 1 ? 3 : 2;
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(i * w, 0, w, h);
        p.fillRect(cell, MARKS[i].fill);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(MARKS[i].rim, rim, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Clear of the grid line on the cell's edge.
        const qreal inset = 1 + rim / 2;
        p.drawRect(cell.adjusted(inset, inset, -inset, -inset));
    }
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}
