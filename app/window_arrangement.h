#pragma once

#include <QPoint>
#include <QWidget>

// The fixed places of the five tool windows, as offsets from the main window's top-left corner
// in screen pixels, whatever the sizes: the clock, the state graph and the information panel in a
// column right of the board picture, the record and the small board below it.
struct PanelWindows {
    QWidget* clock;
    QWidget* stateGraph;
    QWidget* information;
    QWidget* record;
    QWidget* smallBoard;
};

constexpr QPoint CLOCK_OFFSET{900, 40};
constexpr QPoint STATE_GRAPH_OFFSET{900, 330};
constexpr QPoint INFORMATION_OFFSET{900, 730};
constexpr QPoint RECORD_OFFSET{730, 650};
constexpr QPoint SMALL_BOARD_OFFSET{280, 650};

// Moves each panel (keeping its size) so that its frame's top-left corner lies at its offset
// from the main window's frame corner, and asks it to repaint. The piece palette is not moved.
void ArrangeWindows(const QWidget& mainWindow, const PanelWindows& panels);
