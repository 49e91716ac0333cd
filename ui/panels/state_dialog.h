#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cstdint>
#include <vector>

#include "engine/snapshot.h"
#include "ui/panels/panel_dialog.h"

// The client area of the search state panel: the tree above, centred on (160, 160), and the two
// table strips below it.
constexpr int STATE_GRAPH_WIDTH = 320;
constexpr int STATE_GRAPH_HEIGHT = 368;
// The tree turns by this many radians at every repaint (counter-clockwise on the screen).
constexpr double TURN_PER_REPAINT = -0.005;

// One edge of the radial tree, a 1-pixel line.
struct TreeEdge {
    QPointF from;
    QPointF to;
    QColor colour;
};

// The colour of an edge to a child whose value, seen from the root's side to move, is
// `valueFromRoot`: grey until the child is done, then green at the root's static value, shading
// to red above it and to blue below it, saturating 19,999,905 away.
QColor EdgeColour(bool done, std::int64_t valueFromRoot, int staticValue);

// Every edge of the radial tree of `root`, in drawing order (a child's subtree before the edge
// that leads to it, so the edge lies on top). The root's children spread over the full circle
// from angle pi + baseAngle; deeper children fan out around the edge that leads to them. Any
// depth and width is walked without recursion.
std::vector<TreeEdge> TreeEdges(const SearchTreeNode& root, int staticValue, double baseAngle);

// One column of a table strip: x, the rows top..bottom - 1 and the colour.
struct StripLine {
    int x = 0;
    int top = 0;
    int bottom = 0;
    QColor colour;
};

// The columns of the two strips for table entries 0..319: the main table in red (pale for
// entries of earlier iterations) in rows 320..343, the quiescence table in blue in rows
// 344..367; an exact entry fills its strip's height, a lower bound the lower two thirds, an
// upper bound the upper two thirds. Empty entries, and bytes with an unknown bound, draw nothing.
std::vector<StripLine> StripLines(const SearchSnapshot& snapshot);

// The whole picture: white, and with a snapshot its tree turned to `baseAngle` and its strips.
QImage ComposeStateGraph(const SearchSnapshot* snapshot, double baseAngle);

// How many times a state panel has been repainted with a snapshot since the program started,
// shared by every panel: the tree's angle is this count times TURN_PER_REPAINT.
std::int64_t StateGraphTurns();

// The search state panel: a modeless tool window that draws the radial tree of the first plies
// of the current iteration and the table strips from a snapshot it does not own (the caller
// keeps it alive while the panel shows it). Used on the window's thread.
class CStateDialog : public CPanelDialog {
public:
    explicit CStateDialog(QWidget* parent = nullptr);

    // Null shows a white panel.
    void SetSnapshot(const SearchSnapshot* snapshot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SearchSnapshot* snapshot = nullptr;
};
