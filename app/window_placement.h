#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <initializer_list>
#include <optional>
#include <vector>

// Where a window of the given frame size goes beside a rectangle it must not cover (the main
// window for the palette, the destination square for the promotion question), inside the
// screen's available area.
enum class Beside { BELOW, RIGHT, ABOVE, LEFT };

// The top-left corner of the frame on the first side, in the order given, where the whole frame
// fits on the screen without touching `avoid`; aligned with `avoid`'s left edge (below, above) or
// top edge (right, left), moved along that edge as far as the screen needs. None when no side
// has room.
std::optional<QPoint> SideWithRoom(QSize frame, const QRect& avoid, const QRect& screen,
                                   std::initializer_list<Beside> order);

// As SideWithRoom; when no side has room, the first side's place pushed onto the screen.
QPoint PlaceBeside(QSize frame, const QRect& avoid, const QRect& screen,
                   std::initializer_list<Beside> order);

// The corner moved as little as it takes for the whole frame to lie on the screen; a frame larger
// than the screen keeps its top-left corner on it.
QPoint OntoScreen(QPoint corner, QSize frame, const QRect& screen);

// Rectangles a window should leave uncovered, heaviest first: covering less of one rank always
// wins over covering any amount of the ranks after it.
using CoverRanks = std::vector<std::vector<QRect>>;

// The corner, on the screen, of the frame's place that covers the least of the ranked rectangles,
// and of those the one nearest to `wanted`. The places tried line the frame up with the screen's
// edges, with `wanted` and with the edges of every ranked rectangle, so a free place beside any
// of them is found whenever one exists.
QPoint LeastCoveringPlace(QSize frame, QPoint wanted, const CoverRanks& ranks, const QRect& screen);
