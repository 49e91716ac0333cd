/*
 * Places the tool windows around the main window. ArrangeWindows lists the non-null panels at
 * their fixed offsets and keeps that layout only if FixedLayoutFits accepts it as a whole;
 * otherwise every panel's place is searched anew with LeastCoveringPlace. No panel is moved until
 * all places are known. The palette is handled apart, and PaletteOpeningPlace picks its first
 * place.
 */
#include "app/window_arrangement.h"

#include <vector>

#include "app/window_placement.h"

namespace {

struct Placement {
    QWidget* panel;
    QPoint place;
};

// Every panel whole on the area at its fixed place, and none on the board.
bool FixedLayoutFits(const std::vector<Placement>& layout, const MainWindowArea& main,
                     const QRect& available)
{
    // Overlap with the rest of the main window or between panels does not count against the
    // layout, and an empty list fits.
    for (const Placement& p : layout) {
        const QRect frame(p.place, p.panel->frameGeometry().size());
        if (!available.contains(frame) || frame.intersects(main.board)) return false;
    }
    return true;
}

}  // namespace

void ArrangeWindows(const MainWindowArea& main, const PanelWindows& panels, const QRect& available)
{
    const QPoint corner = main.frame.topLeft();
    std::vector<Placement> layout;
    const std::pair<QWidget*, QPoint> offsets[] = {
        {panels.clock, CLOCK_OFFSET},
        {panels.stateGraph, STATE_GRAPH_OFFSET},
        {panels.information, INFORMATION_OFFSET},
        {panels.record, RECORD_OFFSET},
        {panels.smallBoard, SMALL_BOARD_OFFSET},
    };
    for (const auto& [panel, offset] : offsets)
        if (panel) layout.push_back({panel, corner + offset});

    const bool fixed = FixedLayoutFits(layout, main, available);
    if (!fixed) {
        // The last rank starts empty and gains each panel's frame once placed, so the order of
        // offsets decides who chooses first: the clock avoids no other panel, the small board up
        // to four.
        CoverRanks ranks{{main.board}, {main.frame}, {}};
        for (Placement& p : layout) {
            const QSize frame = p.panel->frameGeometry().size();
            p.place = LeastCoveringPlace(frame, p.place, ranks, available);
            ranks.back().push_back(QRect(p.place, frame));
        }
    }
    for (const Placement& p : layout) {
        p.panel->move(p.place);
        p.panel->update();
    }
    // A panel that had to overlap others lies behind them, so the ones placed first show whole.
    if (!fixed)
        for (auto p = layout.rbegin(); p != layout.rend(); ++p) p->panel->raise();

    QWidget* palette = panels.palette;
    if (palette && palette->isVisible()) {
        const QRect frame = palette->frameGeometry();
        if (!available.contains(frame))
            palette->move(OntoScreen(frame.topLeft(), frame.size(), available));
    }
}

QPoint PaletteOpeningPlace(QSize frame, const MainWindowArea& main, const QRect& available)
{
    if (const std::optional<QPoint> beside =
            SideWithRoom(frame, main.frame, available,
                         {Beside::BELOW, Beside::RIGHT, Beside::ABOVE, Beside::LEFT}))
        return *beside;
    // No side has room, so among equally covering places the one nearest to below wins.
    const QPoint below(main.frame.left(), main.frame.bottom() + 1);
    return LeastCoveringPlace(frame, below, {{main.board}, {main.frame}}, available);
}
