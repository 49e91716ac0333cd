/*
 * Places the tool windows relative to the main window's frame corner, pulling back those that
 * would leave the available area.
 */
#include "app/window_arrangement.h"

#include "app/window_placement.h"

namespace {

// Moves the window to the corner, or as little further as keeps its frame inside the area.
void MoveInside(QWidget& window, QPoint corner, const QRect& available)
{
    // The frame size includes the title bar and borders, matching move(), which also positions the
    // frame.
    const QSize frame = window.frameGeometry().size();
    if (!available.contains(QRect(corner, frame))) corner = OntoScreen(corner, frame, available);
    window.move(corner);
}

}  // namespace

void ArrangeWindows(const QWidget& mainWindow, const PanelWindows& panels, const QRect& available)
{
    const QPoint corner = mainWindow.frameGeometry().topLeft();
    const std::pair<QWidget*, QPoint> places[] = {
        {panels.clock, CLOCK_OFFSET},
        {panels.stateGraph, STATE_GRAPH_OFFSET},
        {panels.information, INFORMATION_OFFSET},
        {panels.record, RECORD_OFFSET},
        {panels.smallBoard, SMALL_BOARD_OFFSET},
    };
    // With the main window at (100, 50), the clock goes to (1000, 90). Null panels are skipped.
    for (const auto& [panel, offset] : places) {
        if (!panel) continue;
        MoveInside(*panel, corner + offset, available);
        panel->update();
    }
    QWidget* palette = panels.palette;
    // Its current corner is the target, so a palette already inside does not shift.
    if (palette && palette->isVisible())
        MoveInside(*palette, palette->frameGeometry().topLeft(), available);
}
