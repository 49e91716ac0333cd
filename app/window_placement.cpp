/*
 * Computes window corners by rectangle arithmetic alone, without touching a widget. SideWithRoom
 * tests the corner Candidate gives for each side, and PlaceBeside adds a fallback to it.
 * LeastCoveringPlace instead tries a grid of corners and keeps the one with the smallest Cost.
 * Corners pass through OntoScreen before they are tested or compared.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

// QRect's right() and bottom() are the last pixels inside, hence the + 1: left 100 and width 50
// give right() 149, so the next window starts at 150. The corner may lie off the screen.
QPoint Candidate(QSize frame, const QRect& avoid, Beside side)
{
    switch (side) {
    case Beside::BELOW: return QPoint(avoid.left(), avoid.bottom() + 1);
    case Beside::RIGHT: return QPoint(avoid.right() + 1, avoid.top());
    case Beside::ABOVE: return QPoint(avoid.left(), avoid.top() - frame.height());
    case Beside::LEFT: return QPoint(avoid.left() - frame.width(), avoid.top());
    }
    return avoid.topLeft();
}

long long CoveredArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// How much a place covers of each rank, then its squared distance from the wanted corner: the
// smaller vector, compared from the first entry on, is the better place.
std::vector<long long> Cost(const QRect& place, QPoint wanted, const CoverRanks& ranks)
{
    std::vector<long long> cost;
    for (const std::vector<QRect>& rank : ranks) {
        long long covered = 0;
        for (const QRect& r : rank) covered += CoveredArea(place, r);
        cost.push_back(covered);
    }
    const long long dx = place.x() - wanted.x(), dy = place.y() - wanted.y();
    cost.push_back(dx * dx + dy * dy);
    return cost;
}

}  // namespace

QPoint OntoScreen(QPoint corner, QSize frame, const QRect& screen)
{
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires: on
    // columns 0..1919 a frame 400 wide gets x in 0..1520, one 2000 wide gets 0.
    const int x = std::clamp(corner.x(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(corner.y(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

std::optional<QPoint> SideWithRoom(QSize frame, const QRect& avoid, const QRect& screen,
                                   std::initializer_list<Beside> order)
{
    for (Beside side : order) {
        // The push onto the screen can slide the frame back over avoid, hence the intersects test:
        // with avoid ending at row 999 and the screen at 1079, a frame 200 high moves from 1000 to
        // 880 and is refused.
        const QPoint corner = OntoScreen(Candidate(frame, avoid, side), frame, screen);
        const QRect placed(corner, frame);
        if (screen.contains(placed) && !placed.intersects(avoid)) return corner;
    }
    return std::nullopt;
}

QPoint PlaceBeside(QSize frame, const QRect& avoid, const QRect& screen,
                   std::initializer_list<Beside> order)
{
    if (const std::optional<QPoint> corner = SideWithRoom(frame, avoid, screen, order))
        return *corner;
    // An empty order has no first side to read, so avoid's own corner is returned as it is.
    return order.size() == 0 ? avoid.topLeft()
                             : OntoScreen(Candidate(frame, avoid, *order.begin()), frame, screen);
}

QPoint LeastCoveringPlace(QSize frame, QPoint wanted, const CoverRanks& ranks, const QRect& screen)
{
    std::vector<int> xs{wanted.x(), screen.left(), screen.right() + 1 - frame.width()};
    std::vector<int> ys{wanted.y(), screen.top(), screen.bottom() + 1 - frame.height()};
    for (const std::vector<QRect>& rank : ranks)
        for (const QRect& r : rank) {
            // Beside the rectangle on each side, and flush with each of its edges.
            xs.insert(xs.end(), {r.left() - frame.width(), r.right() + 1, r.left(),
                                 r.right() + 1 - frame.width()});
            ys.insert(ys.end(), {r.top() - frame.height(), r.bottom() + 1, r.top(),
                                 r.bottom() + 1 - frame.height()});
        }
    QPoint best = OntoScreen(wanted, frame, screen);
    std::vector<long long> bestCost = Cost(QRect(best, frame), wanted, ranks);
    for (int x : xs)
        for (int y : ys) {
            const QPoint corner = OntoScreen(QPoint(x, y), frame, screen);
            std::vector<long long> cost = Cost(QRect(corner, frame), wanted, ranks);
            // Strictly less, so on equal cost the corner found earlier stays.
            if (cost < bestCost) {
                best = corner;
                bestCost = std::move(cost);
            }
        }
    return best;
}
