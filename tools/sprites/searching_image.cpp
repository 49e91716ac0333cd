/*
 * Paints a framed dark panel holding a ring of dots above a label, on a picture otherwise left
 * transparent. The panel is placed from FREE_CORNER_RECT and its contents from the panel's edges,
 * so moving that rectangle moves the whole. Painting is done in premultiplied format, and the
 * picture is converted once the painter has ended.
 */
#include "tools/sprites/searching_image.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/sprites/fonts.h"
#include "tools/sprites/layout.h"
#include "tools/sprites/texture.h"

namespace {

// A ring of dots fading round, like a spinner caught mid-turn.
void DrawSpinner(QPainter& p, QPointF centre, qreal radius, const QColor& colour)
{
    constexpr int DOTS = 12;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < DOTS; ++i) {
        // Starts at the top and runs clockwise, since y points down. The last dot, at 11 o'clock,
        // is the strongest: alpha 1 against 0.15 and, for radius 22, a dot radius of 4.4 against
        // 2.86.
        const qreal angle = -M_PI / 2 + 2 * M_PI * i / DOTS;
        QColor c = colour;
        c.setAlphaF(0.15 + 0.85 * i / (DOTS - 1));
        p.setBrush(c);
        const qreal dot = radius * (0.13 + 0.07 * i / (DOTS - 1));
        p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, dot, dot);
    }
}

}  // namespace

QImage SearchingImage()
{
    QImage image(BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF panel = QRectF(FREE_CORNER_RECT).adjusted(8, 24, -8, -14);
    QPainterPath plate;
    plate.addRoundedRect(panel, 10, 10);
    // The plate is slightly see-through, so the shadow drawn first also darkens it a little.
    p.drawImage(0, 0, SoftShadow(image.size(), plate.translated(0, 2), QColor(0, 0, 0, 120), 6));
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, QColor(48, 30, 18, 228));
    fill.setColorAt(1, QColor(26, 16, 10, 228));
    p.fillPath(plate, fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(224, 184, 112, 220), 1.5));
    p.drawPath(plate);
    p.setPen(QPen(QColor(224, 184, 112, 90), 1.0));
    p.drawRoundedRect(panel.adjusted(4, 4, -4, -4), 7, 7);

    const QColor gold(250, 226, 170);
    DrawSpinner(p, QPointF(panel.center().x(), panel.top() + 46), 22, gold);
    const QPainterPath label = CentredText(QString::fromUtf8("思考中…"), 30,
                                           QPointF(panel.center().x(), panel.bottom() - 34));
    p.fillPath(label.translated(0, 1.5), QColor(0, 0, 0, 160));
    p.fillPath(label, gold);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
