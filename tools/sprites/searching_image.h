#pragma once

#include <QImage>

// The overlay shown, never turned, over the whole 880×520 board picture while the computer
// thinks: transparent except for a "思考中…" label in the free corner at the bottom left.
QImage SearchingImage();
