/*
 * Builds the clock's characters from seven centre lines, each widened into a hexagon. A digit's
 * bit mask sorts the segments into a lit and an unlit path, a cell is painted from the two, and
 * the cells are set side by side in the strip. Shapes, dots and reported centres go through the
 * same slant, so they agree.
 */
#include "tools/sprites/number_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cstdint>

#include "tools/sprites/texture.h"

namespace {

const QColor BACKGROUND(18, 15, 12);
const QColor LIT(255, 184, 64);
const QColor GLOW(255, 140, 20);
const QColor UNLIT(44, 35, 26);

// The segments' centre lines, before the slant.
constexpr qreal THICKNESS = 5.0;
// Taken off both ends of a segment, so that neighbours sharing an end point do not touch.
constexpr qreal GAP = 0.9;
constexpr qreal LEFT = 7 + THICKNESS / 2, RIGHT = 25 - THICKNESS / 2;
constexpr qreal TOP = 8 + THICKNESS / 2, BOTTOM = 56 - THICKNESS / 2;
// This is 32, half the cell's height and the one height where the slant moves nothing; the top
// line at 10.5 shifts right by 1.72 and the bottom one at 53.5 left by as much.
constexpr qreal MIDDLE = (TOP + BOTTOM) / 2;

// Upright glyphs lean forward a little, as on a real display.
QTransform Slant() { return QTransform(1, 0, -0.08, 1, 0.08 * NUMBER_CELL_HEIGHT / 2, 0); }

// Bit s set: segment s lit.
constexpr std::uint8_t DIGIT_SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                             0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QLineF SegmentLine(int segment)
{
    switch (segment) {
    case 0: return QLineF(LEFT, TOP, RIGHT, TOP);
    case 1: return QLineF(RIGHT, TOP, RIGHT, MIDDLE);
    case 2: return QLineF(RIGHT, MIDDLE, RIGHT, BOTTOM);
    case 3: return QLineF(LEFT, BOTTOM, RIGHT, BOTTOM);
    case 4: return QLineF(LEFT, MIDDLE, LEFT, BOTTOM);
    case 5: return QLineF(LEFT, TOP, LEFT, MIDDLE);
    default: return QLineF(LEFT, MIDDLE, RIGHT, MIDDLE);
    }
}

// A long hexagon along the line, pointed at both ends so neighbours meet on a mitre.
QPainterPath SegmentShape(int segment)
{
    const QLineF line = SegmentLine(segment);
    const QPointF along = (line.p2() - line.p1()) / line.length();
    const QPointF across(-along.y(), along.x());
    const qreal half = THICKNESS / 2;
    const QPointF a = line.p1() + along * GAP, b = line.p2() - along * GAP;
    // The points go round in order, so the outline does not cross itself. For segment 0 the tip a
    // is (10.4, 10.5), the next corner (12.9, 13) and the far tip b (21.6, 10.5).
    QPolygonF hexagon({a, a + along * half + across * half, b - along * half + across * half, b,
                       b - along * half - across * half, a + along * half - across * half});
    QPainterPath path;
    path.addPolygon(Slant().map(hexagon));
    path.closeSubpath();
    return path;
}

QPainterPath Dot(QPointF centre)
{
    QPainterPath path;
    const qreal r = THICKNESS * 0.62;
    path.addRoundedRect(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 1.2, 1.2);
    return Slant().map(path);
}

// Lit shapes glow softly onto the background around them.
QImage Cell(const QPainterPath& lit, const QPainterPath& unlit)
{
    QImage cell(NUMBER_CELL_WIDTH, NUMBER_CELL_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    // The opaque ground comes first, so whatever is blended over it leaves the cell opaque.
    cell.fill(BACKGROUND);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(unlit, UNLIT);
    QColor glow = GLOW;
    glow.setAlpha(150);
    // The glow falls over the unlit segments, and the lit ones are filled after it to keep their
    // own colour.
    p.drawImage(0, 0, SoftShadow(cell.size(), lit, glow, 4));
    p.fillPath(lit, LIT);
    return cell;
}

}  // namespace

QPointF SegmentCentre(int segment) { return Slant().map(SegmentLine(segment).center()); }

QImage NumberStrip()
{
    // The new image's pixels are uninitialised, so each of the 13 cells has to be put.
    QImage strip(NUMBER_CELL_WIDTH * NUMBER_CELLS, NUMBER_CELL_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    QPainter p(&strip);
    const auto put = [&](int index, const QImage& cell) {
        p.drawImage(index * NUMBER_CELL_WIDTH, 0, cell);
    };
    for (int digit = 0; digit <= 9; ++digit) {
        QPainterPath lit, unlit;
        for (int s = 0; s < SEGMENTS; ++s)
            ((DIGIT_SEGMENTS[digit] >> s & 1) ? lit : unlit).addPath(SegmentShape(s));
        put(digit, Cell(lit, unlit));
    }
    const qreal centreX = (LEFT + RIGHT) / 2;
    // The dots are drawn 2 pixels towards the middle, at heights 23.25 and 40.75, both 8.75 from
    // it.
    QPainterPath colon = Dot(QPointF(centreX, (TOP + MIDDLE) / 2 + 2));
    colon.addPath(Dot(QPointF(centreX, (MIDDLE + BOTTOM) / 2 - 2)));
    put(10, Cell(colon, {}));
    put(11, Cell(Dot(QPointF(centreX, BOTTOM)), {}));
    QPainterPath allSegments;
    for (int s = 0; s < SEGMENTS; ++s) allSegments.addPath(SegmentShape(s));
    // With nothing lit there is no glow, only the unlit segments.
    put(12, Cell({}, allSegments));
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}
