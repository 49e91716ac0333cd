#pragma once

#include <QImage>
#include <QPointF>

// The clock's characters, 13 opaque cells of 32×64 in a seven-segment style: digits 0..9, the
// colon between minutes and seconds (10), the dot between seconds and their fractions (11) and
// a blank with every segment unlit (12), shown for a leading zero. The clock panel is never
// cleared, so every pixel is opaque.
QImage NumberStrip();

constexpr int NUMBER_CELL_WIDTH = 32;
constexpr int NUMBER_CELL_HEIGHT = 64;
constexpr int NUMBER_CELLS = 13;

// Segments in the usual order: a top, b top right, c bottom right, d bottom, e bottom left,
// f top left, g middle.
constexpr int SEGMENTS = 7;
// The middle of a segment, within a cell.
QPointF SegmentCentre(int segment);
