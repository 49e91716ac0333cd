#include "app/window_arrangement.h"

void ArrangeWindows(const QWidget& mainWindow, const PanelWindows& panels)
{
    const QPoint corner = mainWindow.frameGeometry().topLeft();
    const std::pair<QWidget*, QPoint> places[] = {
        {panels.clock, CLOCK_OFFSET},
        {panels.stateGraph, STATE_GRAPH_OFFSET},
        {panels.information, INFORMATION_OFFSET},
        {panels.record, RECORD_OFFSET},
        {panels.smallBoard, SMALL_BOARD_OFFSET},
    };
    for (const auto& [panel, offset] : places) {
        if (!panel) continue;
        panel->move(corner + offset);
        panel->update();
    }
}
