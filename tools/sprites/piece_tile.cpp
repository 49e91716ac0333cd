/*
 * Draws a wooden shogi tile, from the shadow up to the letter. DrawTile takes the outline from
 * TileCorners, rounds it into the body, and rounds an inset copy into the smaller face; the band
 * left between the two reads as the bevel. The layers go on back to front, so a later one covers
 * the earlier ones. Line widths, insets and the shadow scale with the height of the box. On return
 * the painter's clip and transform are as before, but its pen and brush are not.
 */
#include "tools/sprites/piece_tile.h"

#include <QLinearGradient>
#include <QLineF>
#include <cmath>

#include "tools/sprites/fonts.h"
#include "tools/sprites/texture.h"

namespace {

const WoodStyle TILE_WOOD{
    QColor(248, 220, 160), QColor(224, 180, 112), 4.5f, 6, 0.35f, 0.06f, 0.2f};

// The polygon with every edge moved `distance` inwards (corners counter-clockwise or clockwise
// alike: the sign is taken from the winding).
QPolygonF InsetPolygon(const QPolygonF& corners, qreal distance)
{
    const int n = corners.size();
    qreal area = 0;
    for (int i = 0; i < n; ++i)
        area +=
            corners[i].x() * corners[(i + 1) % n].y() - corners[(i + 1) % n].x() * corners[i].y();
    // The shoelace sum is positive when the corners run clockwise on screen (y down). The normal
    // (-dy, dx) then points inwards, and the sign turns it round for the other winding.
    const qreal side = area > 0 ? 1 : -1;
    QPolygonF result;
    for (int i = 0; i < n; ++i) {
        QLineF edges[2];
        for (int e = 0; e < 2; ++e) {
            const QPointF a = corners[(i + n - 1 + e) % n], b = corners[(i + e) % n];
            const QLineF edge(a, b);
            const QPointF normal = QPointF(-edge.dy(), edge.dx()) / edge.length() * distance * side;
            edges[e] = edge.translated(normal);
        }
        QPointF meet;
        // The shifted edges are met as endless lines, so they need not touch. Neighbouring edges
        // must not be parallel, or there is no point to meet at.
        edges[0].intersects(edges[1], &meet);
        result << meet;
    }
    return result;
}

}  // namespace

QPolygonF TileCorners(const QRectF& box)
{
    const qreal cx = box.center().x(), w = box.width();
    const qreal shoulderY = box.top() + 0.24 * box.height();
    // The order matters: DrawTile reads the shoulder height from corner 1.
    return QPolygonF({QPointF(cx, box.top()), QPointF(cx + 0.44 * w, shoulderY),
                      QPointF(box.right(), box.bottom()), QPointF(box.left(), box.bottom()),
                      QPointF(cx - 0.44 * w, shoulderY)});
}

QPainterPath RoundedPolygon(const QPolygonF& corners, qreal radius)
{
    const int n = corners.size();
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const QPointF prev = corners[(i + n - 1) % n], at = corners[i], next = corners[(i + 1) % n];
        const QLineF in(at, prev), out(at, next);
        // Stopping at half the edge keeps the cuts from its two ends from crossing: radius 3 on an
        // edge of 4 gives 0.5, not 0.75.
        const QPointF from = in.pointAt(std::min(0.5, radius / in.length()));
        const QPointF to = out.pointAt(std::min(0.5, radius / out.length()));
        if (i == 0)
            path.moveTo(from);
        else
            path.lineTo(from);
        path.quadTo(at, to);
    }
    path.closeSubpath();
    return path;
}

void DrawTile(QPainter& p, const QRectF& box, const QString& letter, const QColor& ink,
              qreal letterSize, std::uint32_t seed)
{
    const qreal unit = box.height() / 84.0;  // 1 for a full-size king
    const QPolygonF corners = TileCorners(box);
    const QPainterPath body = RoundedPolygon(corners, 3.0 * unit);
    const QPainterPath face = RoundedPolygon(InsetPolygon(corners, 2.2 * unit), 2.0 * unit);

    const QTransform toDevice = p.transform();
    p.save();
    // The shadow image is as large as the whole device and blurred in device pixels, so the
    // outline is mapped first and the image drawn untransformed.
    p.resetTransform();
    p.drawImage(0, 0,
                SoftShadow(QSize(p.device()->width(), p.device()->height()),
                           toDevice.map(body).translated(0, 0.5 * unit), QColor(20, 10, 0, 160),
                           std::max(1, int(2 * unit))));
    p.restore();

    // The edge of the tile, seen where the face is bevelled.
    QLinearGradient edge(box.topLeft(), box.bottomLeft());
    edge.setColorAt(0, QColor(214, 168, 100));
    edge.setColorAt(1, QColor(178, 128, 66));
    p.fillPath(body, edge);

    p.save();
    p.setClipPath(face);
    const QRect area = box.toAlignedRect();
    p.drawImage(area.topLeft(), WoodTexture(area.size(), TILE_WOOD, seed));
    QLinearGradient light(box.topLeft(), box.bottomLeft());
    light.setColorAt(0, QColor(255, 250, 235, 70));
    light.setColorAt(0.5, QColor(255, 250, 235, 0));
    light.setColorAt(1, QColor(120, 70, 20, 40));
    p.fillRect(box, light);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 244, 220, 110), 0.8 * unit));
    p.drawPath(face);
    p.setPen(QPen(QColor(92, 56, 22, 230), 1.0 * unit));
    p.drawPath(body);

    const qreal shoulder = corners[1].y();
    // Centred between shoulder and base, then raised slightly: a box from y 3 to 50 has its
    // shoulder at 14.28, which puts the letter at 32.14 - 0.94 = 31.2.
    const QPointF centre(box.center().x(), (shoulder + box.bottom()) / 2 - 0.02 * box.height());
    const QPainterPath glyph =
        CentredText(letter, int(std::lround(letterSize * box.height())), centre);
    p.fillPath(glyph.translated(0, 0.8 * unit), QColor(255, 246, 225, 120));
    p.fillPath(glyph, ink);
}
