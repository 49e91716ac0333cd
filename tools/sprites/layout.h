/*
 * Converts the shared layout's plain rectangles to Qt's, so that the drawing code takes its
 * coordinates from one place.
 */
#pragma once

#include <QRect>

#include "resources/board_layout.h"

// The board picture's layout as the painter's rectangles.

constexpr QRect ToQRect(const PictureRect& r) { return QRect(r.x, r.y, r.width, r.height); }

constexpr QRect GRID_RECT = ToQRect(GRID_AREA);
constexpr QRect FREE_CORNER_RECT = ToQRect(FREE_CORNER_AREA);
constexpr QRect SquareRect(int x, int y) { return ToQRect(SquareArea(x, y)); }
constexpr QRect HandSlotRect(int side, int type) { return ToQRect(HandSlotArea(side, type)); }
constexpr QRect StandRect(int side) { return ToQRect(StandArea(side)); }
// Converts to the layout's type and back, so the rule for turning stays in TurnedArea.
constexpr QRect TurnedRect(const QRect& r)
{
    return ToQRect(TurnedArea(PictureRect{r.x(), r.y(), r.width(), r.height()}));
}
