#pragma once

#include <QImage>

// The application's 256×256 icon: a shogi piece lettered 将 on a little board, on transparent.
QImage AppIcon();

// The icon at a smaller size for the desktop's icon theme, scaled down from the full drawing.
QImage AppIconAt(int size);
