#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <initializer_list>

// Where a window of the given frame size goes beside a rectangle it must not cover (the main
// window for the palette, the destination square for the promotion question), inside the
// screen's available area.
enum class Beside { BELOW, RIGHT, ABOVE, LEFT };

// The top-left corner of the frame on the first side, in the order given, where the whole frame
// fits on the screen without touching `avoid`; aligned with `avoid`'s left edge (below, above) or
// top edge (right, left), moved along that edge as far as the screen needs. When no side has
// room, the first side's place pushed onto the screen.
QPoint PlaceBeside(QSize frame, const QRect& avoid, const QRect& screen,
                   std::initializer_list<Beside> order);

// The corner moved as little as it takes for the whole frame to lie on the screen; a frame larger
// than the screen keeps its top-left corner on it.
QPoint OntoScreen(QPoint corner, QSize frame, const QRect& screen);
