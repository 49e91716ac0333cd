#pragma once

#include <QFont>
#include <QSize>

// Dialog templates give their sizes in dialog units: a quarter of the font's average character
// width across, an eighth of its line height down.
QSize DialogUnitsToPixels(int width, int height, const QFont& font);
QPoint DialogUnitsToPixels(QPoint point, const QFont& font);
