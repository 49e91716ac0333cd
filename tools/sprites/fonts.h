#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// The pictures are lettered in Noto Serif CJK JP, loaded from the files of Debian's
// fonts-noto-cjk package so every rebuild uses the same outlines. Needs a QGuiApplication.
// Returns false, with a message naming the missing file or family, when the font is unusable.
bool LoadSpriteFonts(QString* error);

// The lettering font at a size in pixels, without hinting, so outlines scale smoothly.
QFont SerifFont(int pixelSize, bool bold = true);

// The outline of `text` in the lettering font, its ink's bounding box centred on `centre`.
QPainterPath CentredText(const QString& text, int pixelSize, QPointF centre, bool bold = true);
