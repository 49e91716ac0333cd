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

// The main window as the tool windows must respect it, in screen pixels: its frame, and inside it
// the board with both stands, which no tool window may cover while the screen has room elsewhere.
struct MainWindowArea {
    QRect frame;
    QRect board;
};

constexpr QPoint CLOCK_OFFSET{900, 40};
constexpr QPoint STATE_GRAPH_OFFSET{900, 330};
constexpr QPoint INFORMATION_OFFSET{900, 730};
constexpr QPoint RECORD_OFFSET{730, 650};
constexpr QPoint SMALL_BOARD_OFFSET{280, 650};

// Moves each panel (keeping its size) so that its frame's top-left corner lies at its offset
// from the main window's frame corner, and asks it to repaint. When that layout does not fit the
// available area (of the main window's screen), because a panel would reach beyond it or onto
// the board, each panel in turn takes the place on the area that covers the least of the board
// and stands, then of the main window, then of the panels placed before it, nearest to its own
// place: beside the main window where there is room, overlapping (and behind) a panel placed
// before it rather than the board where there is not. The palette stays where it is unless it is shown and reaches beyond
// the area, when it is pulled back only as far as keeps it whole inside.
void ArrangeWindows(const MainWindowArea& main, const PanelWindows& panels, const QRect& available);

// Where the palette (of this frame size) goes when it opens: below the main window where the
// area has room, else right of it, above it or left of it; where no side has room, the place
// that covers the least of the board and stands, then of the main window. Always whole on the
// area when it is large enough.
QPoint PaletteOpeningPlace(QSize frame, const MainWindowArea& main, const QRect& available);
