/*
 * Paints the table from the back to the front at full size: the mat, the light on it, the two
 * stands, then the board. Only then is the picture shrunk if asked, and the lines go on last, over
 * the finished wood at its final size. The wood and mat textures take fixed seeds, and the wood,
 * its outlines and the grid are placed from the same layout rectangles, so they stay aligned.
 */
#include "tools/sprites/board_image.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "tools/sprites/layout.h"
#include "tools/sprites/texture.h"

namespace {

// Wood extends this far beyond the grid and the stands' slots.
constexpr int BOARD_MARGIN = 10;
constexpr int STAND_MARGIN = 6;

const WoodStyle KAYA{QColor(240, 200, 128), QColor(206, 150, 80), 11, 26, 0.45f, 0.08f, 0.18f};
const WoodStyle STAND_WOOD{QColor(176, 104, 54), QColor(128, 66, 30), 9, 20, 0.5f, 0.10f, 0.2f};

QRect BoardWoodRect()
{
    return GRID_RECT.adjusted(-BOARD_MARGIN, -BOARD_MARGIN, BOARD_MARGIN, BOARD_MARGIN);
}

QRect StandWoodRect(int side)
{
    return StandRect(side).adjusted(-STAND_MARGIN, -STAND_MARGIN, STAND_MARGIN, STAND_MARGIN);
}

// A slab of wood with a darker rim and a faint sheen towards the middle, the same seen from
// either side of the table.
void DrawSlab(QPainter& p, const QRect& rect, qreal radius, const WoodStyle& wood,
              std::uint32_t seed)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), radius, radius);
    // The shadow picture is as large as the whole device because the shape is in device
    // coordinates. It is drawn before the clip is set, as the clip would cut off what falls
    // outside the slab.
    p.drawImage(0, 0,
                SoftShadow(QSize(p.device()->width(), p.device()->height()), shape,
                           QColor(0, 0, 0, 170), 9));
    p.setClipPath(shape);
    p.drawImage(rect.topLeft(), WoodTexture(rect.size(), wood, seed));
    QRadialGradient sheen(QRectF(rect).center(), rect.width() * 0.7);
    sheen.setColorAt(0, QColor(255, 240, 210, 40));
    sheen.setColorAt(1, QColor(255, 240, 210, 0));
    p.fillRect(rect, sheen);
    // The outline below is centred on the shape's edge, so with the clip still on its outer half
    // would be lost. This also drops a clip set by the caller.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 240, 215, 70), 1.5));
    p.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), radius - 1, radius - 1);
    p.setPen(QPen(QColor(40, 20, 8, 200), 1.5));
    p.drawPath(shape);
}

// The stand as a tray: a raised rim around a recessed floor.
void DrawStand(QPainter& p, int side)
{
    const QRect outer = StandWoodRect(side);
    DrawSlab(p, outer, 5, STAND_WOOD, 300 + side);
    // The wood reaches 6 pixels beyond the slots and the floor 1, which leaves a rim 5 pixels
    // wide.
    const QRectF floor = QRectF(StandRect(side)).adjusted(-1, -1, 1, 1);
    QPainterPath inner;
    inner.addRoundedRect(floor, 3, 3);
    p.fillPath(inner, QColor(60, 28, 10, 45));
    p.setPen(QPen(QColor(50, 24, 8, 150), 1.2));
    p.drawPath(inner);
    p.setPen(QPen(QColor(255, 220, 170, 60), 1.0));
    p.drawRoundedRect(floor.adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
}

// A tatami mat: rows of rush stems running across, bound by threads every so often.
QImage Tatami(QSize size)
{
    constexpr int STEM = 4;
    constexpr int BINDING = 44;
    const QColor light(196, 184, 120), dark(138, 128, 74);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const int stem = y / STEM;
        // The sine rounds each stem: its four rows give about 0.38, 0.92, 0.92 and 0.38, so before
        // noise and thread t is 0.34 on the outer rows and 0.04 on the inner ones, darker at the
        // edges.
        const float across = (y % STEM + 0.5f) / STEM;
        const float round = std::sin(float(M_PI) * across);
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Odd stems are shifted by half a bay, 22 pixels, so tone changes do not line up from
            // stem to stem: x = 30 is in bay 0 on an even stem and in bay 1 on an odd one. The
            // threads below use x unshifted and run straight down.
            const int bay = (x + (stem % 2) * BINDING / 2) / BINDING;
            const float tone = ValueNoise(x * 0.03f, stem * 1.0f, 400 + bay) * 0.35f +
                               ValueNoise(x * 0.5f, stem * 1.0f, 500) * 0.12f;
            const int along = x % BINDING;
            const float thread = (along < 2) ? 0.45f : 0;
            // 0 is the light colour and 1 the dark one; the clamp keeps the sum of the terms from
            // overshooting either.
            const float t = std::clamp(0.75f - 0.55f * round + tone + thread - 0.2f, 0.0f, 1.0f);
            row[x] = qRgb(light.red() + (dark.red() - light.red()) * t,
                          light.green() + (dark.green() - light.green()) * t,
                          light.blue() + (dark.blue() - light.blue()) * t);
        }
    }
    return image;
}

// The table: a tatami floor, the light falling on the board in the middle.
QImage Surface()
{
    QImage image(BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, Tatami(image.size()));
    // Painted before the wood, so it tints the mat alone. At 880×520 the corners are about 511
    // pixels from the middle, within the radius of about 546, so the darkening is still growing
    // there.
    QRadialGradient light(QPointF(BOARD_PICTURE_WIDTH / 2.0, BOARD_PICTURE_HEIGHT / 2.0),
                          BOARD_PICTURE_WIDTH * 0.62);
    light.setColorAt(0, QColor(255, 220, 170, 30));
    light.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(image.rect(), light);
    DrawStand(p, SENTE);
    DrawStand(p, GOTE);
    DrawSlab(p, BoardWoodRect(), 3, KAYA, 200);
    return image;
}

// Lines are drawn at the output size, centred on the square edges, so they stay crisp at half
// size and fall on the same pixels with the picture turned.
void DrawLines(QPainter& p, int shrink)
{
    // Positions are scaled by s but pen widths are not: the inner lines are 2 pixels wide at
    // either size.
    const qreal s = 1.0 / shrink;
    const QRectF grid(GRID_RECT.x() * s, GRID_RECT.y() * s, GRID_RECT.width() * s,
                      GRID_RECT.height() * s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(22, 14, 6), 2, Qt::SolidLine, Qt::FlatCap));
    // The inner lines only; the frame drawn after them covers their ends.
    for (int i = 1; i < 5; ++i) {
        const qreal x = grid.left() + i * CELL_WIDTH * s;
        const qreal y = grid.top() + i * CELL_HEIGHT * s;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
    p.setPen(
        QPen(QColor(22, 14, 6), shrink == 1 ? 4 : 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(grid);

    // Faint outlines of the hand slots.
    p.setPen(QPen(QColor(50, 22, 6, 70), 1.0));
    for (int side : {SENTE, GOTE}) {
        const QRectF stand = QRectF(StandRect(side));
        const QRectF r(stand.x() * s, stand.y() * s, stand.width() * s, stand.height() * s);
        const qreal inset = 6 * s;
        const qreal midX = r.center().x();
        // Two rows of lines and one upright divide a stand into two columns of three slots. The
        // insets, 6 pixels at full size and 3 at half, keep the lines from touching.
        for (int i = 1; i < 3; ++i) {
            const qreal y = r.top() + i * CELL_HEIGHT * s;
            p.drawLine(QPointF(r.left() + inset, y), QPointF(midX - inset, y));
            p.drawLine(QPointF(midX + inset, y), QPointF(r.right() - inset, y));
        }
        p.drawLine(QPointF(midX, r.top() + inset), QPointF(midX, r.bottom() - inset));
    }
}

}  // namespace

QImage BoardImage(int shrink)
{
    QImage image = Surface();
    if (shrink != 1)
        image =
            image.scaled(image.size() / shrink, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLines(p, shrink);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
