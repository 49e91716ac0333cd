#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The fixed places of the five tool windows, as offsets from the main window's top-left corner
// in screen pixels, whatever the sizes: the clock, the state graph and the information panel in a
// column right of the board picture, the record and the small board below it. The piece palette
// has no place of its own.
struct PanelWindows {
    QWidget* clock;
    QWidget* stateGraph;
    QWidget* information;
    QWidget* record;
    QWidget* smallBoard;
    QWidget* palette = nullptr;
};

constexpr QPoint CLOCK_OFFSET{900, 40};
constexpr QPoint STATE_GRAPH_OFFSET{900, 330};
constexpr QPoint INFORMATION_OFFSET{900, 730};
constexpr QPoint RECORD_OFFSET{730, 650};
constexpr QPoint SMALL_BOARD_OFFSET{280, 650};

// Moves each panel (keeping its size) so that its frame's top-left corner lies at its offset
// from the main window's frame corner, and asks it to repaint. A panel whose place would reach
// beyond the available area (of the main window's screen) is moved only as far back as keeps it
// whole inside; a panel that fits stays exactly at its offset. The palette stays where it is
// unless it is shown and reaches beyond the area, when it is pulled back the same way.
void ArrangeWindows(const QWidget& mainWindow, const PanelWindows& panels, const QRect& available);
