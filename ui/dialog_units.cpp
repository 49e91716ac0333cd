/*
 * Converts dialog units to pixels by the font's metrics, adding 0.5 before the cut to whole pixels
 * so as to round: at an average character width of 7, 50 units give 87.5, hence 88.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <QPoint>

namespace {

double UnitX(const QFont& font) { return QFontMetrics(font).averageCharWidth() / 4.0; }
double UnitY(const QFont& font) { return QFontMetrics(font).height() / 8.0; }

}  // namespace

QSize DialogUnitsToPixels(int width, int height, const QFont& font)
{
    return QSize(int(width * UnitX(font) + 0.5), int(height * UnitY(font) + 0.5));
}

QPoint DialogUnitsToPixels(QPoint point, const QFont& font)
{
    return QPoint(int(point.x() * UnitX(font) + 0.5), int(point.y() * UnitY(font) + 0.5));
}
