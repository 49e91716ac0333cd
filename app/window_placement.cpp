/*
 * Computes window corners from plain rectangles: each side yields a candidate, which is pushed
 * onto the screen and then tested against the rectangle to avoid.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

QPoint Candidate(QSize frame, const QRect& avoid, Beside side)
{
    switch (side) {
    // QRect's bottom() is the last row inside: top 10 and height 20 give 29, so the frame starts
    // at 30.
    case Beside::BELOW: return QPoint(avoid.left(), avoid.bottom() + 1);
    case Beside::RIGHT: return QPoint(avoid.right() + 1, avoid.top());
    case Beside::ABOVE: return QPoint(avoid.left(), avoid.top() - frame.height());
    case Beside::LEFT: return QPoint(avoid.left() - frame.width(), avoid.top());
    }
    return avoid.topLeft();
}

}  // namespace

QPoint OntoScreen(QPoint corner, QSize frame, const QRect& screen)
{
    // The max keeps clamp's bounds in order: a frame 1000 wide on a screen 0..799 would otherwise
    // have the upper bound -200.
    const int x = std::clamp(corner.x(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(corner.y(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

QPoint PlaceBeside(QSize frame, const QRect& avoid, const QRect& screen,
                   std::initializer_list<Beside> order)
{
    for (Beside side : order) {
        const QPoint corner = OntoScreen(Candidate(frame, avoid, side), frame, screen);
        const QRect placed(corner, frame);
        // Pushing onto the screen can move the frame back over `avoid`, hence the second test.
        if (screen.contains(placed) && !placed.intersects(avoid)) return corner;
    }
    return order.size() == 0 ? avoid.topLeft()
                             : OntoScreen(Candidate(frame, avoid, *order.begin()), frame, screen);
}
