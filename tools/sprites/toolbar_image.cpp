/*
 * Draws seven button pictures and joins them into one row. ToolbarStrip gives the drawing
 * functions a fresh transparent image one after another and copies the result into its slot, so
 * the order of its table is the order of the buttons. The functions place shapes by fixed
 * coordinates on a 64-unit square, mostly by building a path and handing it to FillOutlined. Later
 * shapes cover earlier ones, so the order of calls within a picture matters. Pen and brush carry
 * over from one shape to the next.
 */
#include "tools/sprites/toolbar_image.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/sprites/piece_tile.h"

namespace {

// The drawing functions use literal coordinates for this size, so changing it alone crops or pads
// the pictures and does not scale them.
constexpr int ICON = 64;

const QColor INK(52, 38, 28);
const QColor WOOD(236, 196, 126);
const QColor GOLD(250, 196, 40);
const QColor BLUE(38, 110, 200);
const QColor RED(204, 44, 36);

QPen Outline(qreal width = 2.0)
{
    return QPen(INK, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled triangle pointing along `direction` (radians, y down) with its tip at `tip`.
QPainterPath ArrowHead(QPointF tip, qreal direction, qreal length, qreal width)
{
    const QPointF along(std::cos(direction), std::sin(direction));
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + across * width / 2);
    head.lineTo(base - across * width / 2);
    head.closeSubpath();
    return head;
}

// The area covered by a stroke of `width` along `path`, with flat ends.
QPainterPath Thick(const QPainterPath& path, qreal width)
{
    // Turning the stroke into an area lets it be united with an arrow head, so that the outline
    // runs round both with no line at the joint.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    p.setPen(Outline());
    p.setBrush(colour);
    p.drawPath(path);
}

// A little board: a wooden square with a 4×4 grid.
void DrawMiniBoard(QPainter& p, const QRectF& r)
{
    QPainterPath board;
    board.addRoundedRect(r, 3, 3);
    FillOutlined(p, board, WOOD);
    p.setPen(QPen(INK, 1.4));
    const QRectF grid =
        r.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12, -r.height() * 0.12);
    // Five lines each way bound four cells; a 42-unit board has a 31.92-unit grid and a step of
    // 7.98.
    for (int i = 0; i <= 4; ++i) {
        const qreal x = grid.left() + grid.width() * i / 4, y = grid.top() + grid.height() * i / 4;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
}

QPainterPath Sparkle(QPointF centre, qreal radius)
{
    QPainterPath star;
    const qreal waist = radius * 0.28;
    for (int i = 0; i < 4; ++i) {
        // Tips and waist points alternate every 45 degrees, starting at the top.
        const qreal a = M_PI / 2 * i - M_PI / 2;
        const QPointF tip = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        const QPointF between =
            centre + QPointF(std::cos(a + M_PI / 4), std::sin(a + M_PI / 4)) * waist;
        if (i == 0)
            star.moveTo(tip);
        else
            star.lineTo(tip);
        star.lineTo(between);
    }
    star.closeSubpath();
    return star;
}

void DrawNewGame(QPainter& p)
{
    DrawMiniBoard(p, QRectF(6, 16, 42, 42));
    FillOutlined(p, Sparkle(QPointF(47, 16), 14), GOLD);
    FillOutlined(p, Sparkle(QPointF(55, 35), 8), GOLD);
}

void DrawTakeBack(QPainter& p)
{
    QPainterPath path;
    path.moveTo(20, 22);
    path.lineTo(38, 22);
    // From the top of the circle clockwise to its bottom at (39, 48); a negative sweep is
    // clockwise in Qt.
    path.arcTo(QRectF(26, 22, 26, 26), 90, -180);
    path.lineTo(18, 48);
    // The head's base at x = 21 overlaps the shaft's start at x = 20, so the union has no gap.
    FillOutlined(p, Thick(path, 8).united(ArrowHead(QPointF(5, 22), M_PI, 16, 24)), BLUE);
}

void DrawFlip(QPainter& p)
{
    DrawMiniBoard(p, QRectF(20, 20, 24, 24));
    const QPointF centre(32, 32);
    constexpr qreal RADIUS = 24, SWEEP = 105, HEAD = 13;
    const QRectF ring(centre - QPointF(RADIUS, RADIUS), QSizeF(2 * RADIUS, 2 * RADIUS));
    for (const int half : {0, 1}) {
        // Angles in degrees counter-clockwise from 3 o'clock; both arrows turn the same way.
        const qreal start = 205 + 180 * half;
        QPainterPath arc;
        // Without this move, arcTo would first draw a line from the origin.
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, SWEEP);
        const qreal end = (start + SWEEP) * M_PI / 180;
        const QPointF tail = centre + QPointF(std::cos(end), -std::sin(end)) * RADIUS;
        // The direction of travel at the arc's end: the derivative of (cos, -sin) is (-sin, -cos),
        // passed to atan2 as y, x. The first arrow ends at 310 degrees and so points up and to the
        // right. Its tip lies HEAD further on, which puts the head's base exactly on the arc's
        // end.
        const qreal heading = std::atan2(-std::cos(end), -std::sin(end));
        const QPointF tip = tail + QPointF(std::cos(heading), std::sin(heading)) * HEAD;
        FillOutlined(p, Thick(arc, 7).united(ArrowHead(tip, heading, HEAD, 19)), RED);
    }
}

void DrawWindow(QPainter& p, const QRectF& r)
{
    QPainterPath frame;
    frame.addRoundedRect(r, 3, 3);
    FillOutlined(p, frame, QColor(250, 248, 240));
    QPainterPath title;
    title.addRoundedRect(QRectF(r.left(), r.top(), r.width(), 9), 3, 3);
    title.addRect(QRectF(r.left(), r.top() + 5, r.width(), 4));
    p.setPen(Qt::NoPen);
    p.setBrush(BLUE);
    p.drawPath(title.simplified());
    p.setPen(Outline());
    p.setBrush(Qt::NoBrush);
    // Drawn again because the title's fill covers the inner half of the outline along the top and
    // sides.
    p.drawPath(frame);
    p.drawLine(QPointF(r.left(), r.top() + 9), QPointF(r.right(), r.top() + 9));
}

void DrawArrange(QPainter& p)
{
    DrawWindow(p, QRectF(5, 8, 28, 48));
    DrawWindow(p, QRectF(37, 8, 22, 22));
    DrawWindow(p, QRectF(37, 34, 22, 22));
}

QPolygonF Octagon(qreal radius)
{
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees gives flat sides at the top, bottom, left and right.
        const qreal a = M_PI / 8 + M_PI / 4 * i;
        octagon << QPointF(32 + radius * std::cos(a), 32 + radius * std::sin(a));
    }
    return octagon;
}

void DrawStop(QPainter& p)
{
    FillOutlined(p, RoundedPolygon(Octagon(28), 3), RED);
    p.setPen(QPen(QColor(255, 255, 255, 210), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedPolygon(Octagon(23.5), 2));
    QPainterPath square;
    square.addRoundedRect(QRectF(22, 22, 20, 20), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(square);
}

void DrawHint(QPainter& p)
{
    QPainterPath bulb;
    bulb.moveTo(25, 44);
    bulb.cubicTo(25, 36, 14, 33, 14, 23);
    // Clockwise over the top, from (14, 23) to (50, 23).
    bulb.arcTo(QRectF(14, 5, 36, 36), 180, -180);
    bulb.cubicTo(50, 33, 39, 36, 39, 44);
    bulb.closeSubpath();
    FillOutlined(p, bulb, GOLD);
    p.setPen(QPen(QColor(255, 255, 255, 190), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree; 110 to 170 degrees is the upper left of the glass.
    p.drawArc(QRectF(20, 11, 24, 24), 110 * 16, 60 * 16);
    QPainterPath base;
    base.addRoundedRect(QRectF(24, 44, 16, 12), 2, 2);
    FillOutlined(p, base, QColor(150, 150, 160));
    p.setPen(Outline(1.6));
    p.drawLine(QPointF(24, 50), QPointF(40, 50));
    QPainterPath tip;
    tip.moveTo(28, 56);
    tip.lineTo(36, 56);
    tip.lineTo(34, 60);
    tip.lineTo(30, 60);
    tip.closeSubpath();
    FillOutlined(p, tip, INK);
}

void DrawEdit(QPainter& p)
{
    DrawTile(p, QRectF(4, 3, 38, 47), QString::fromUtf8("歩"), QColor(18, 12, 8), 0.6, 7);
    p.save();
    p.translate(30, 59);
    // Turns +y to point up and to the right: the pencil's point stays at (30, 59) and its far end,
    // 42 units along, comes to about (60, 29).
    p.rotate(-135);
    // The pencil lies along +y from its point, here at the origin.
    QPainterPath body;
    body.addRect(QRectF(-5, 11, 10, 24));
    FillOutlined(p, body, GOLD);
    QPainterPath eraser;
    eraser.addRoundedRect(QRectF(-5, 35, 10, 7), 2, 2);
    FillOutlined(p, eraser, QColor(236, 120, 130));
    QPainterPath cone;
    cone.moveTo(0, 0);
    cone.lineTo(5, 11);
    cone.lineTo(-5, 11);
    cone.closeSubpath();
    FillOutlined(p, cone, WOOD);
    QPainterPath lead;
    lead.moveTo(0, 0);
    // At 4.5 along, the cone reaches 2.05 to each side, so the lead stays inside it.
    lead.lineTo(2, 4.5);
    lead.lineTo(-2, 4.5);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawPath(lead);
    p.restore();
}

}  // namespace

QImage ToolbarStrip()
{
    // The 7 in the strip's width and in the loop must match the length of this table.
    void (*const icons[])(QPainter&) = {DrawNewGame, DrawTakeBack, DrawFlip, DrawArrange,
                                        DrawStop,    DrawHint,     DrawEdit};
    QImage strip(ICON * 7, ICON, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int i = 0; i < 7; ++i) {
        // A separate image cuts off whatever reaches past its edge, and gives DrawTile a device of
        // icon size for its shadow.
        QImage icon(ICON, ICON, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        icons[i](p);
        p.end();
        QPainter s(&strip);
        s.drawImage(i * ICON, 0, icon);
    }
    return strip.convertToFormat(QImage::Format_ARGB32);
}
