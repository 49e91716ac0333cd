#pragma once

#include <QImage>

// The toolbar's seven 64×64 button pictures in one 448×64 row, left to right: new game, take
// back, flip board, arrange windows, stop thinking, hint, edit board. Flat, on transparent.
QImage ToolbarStrip();
