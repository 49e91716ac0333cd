/*
 * Turns a search snapshot into a picture: a radial tree of coloured edges above two strips of
 * table entries. TreeEdges and StripLines compute plain geometry, ComposeStateGraph paints it, and
 * CStateDialog keeps the snapshot pointer and requests repaints. The turning angle comes from a
 * counter shared by all panels, which paintEvent advances before it composes.
 */
#include "ui/panels/state_dialog.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "ui/panels/panel_window.h"

namespace {

constexpr QPointF TREE_CENTRE(160.0, 160.0);
constexpr double FULL_CIRCLE = 6.283185307;
constexpr double QUARTER_CIRCLE = 1.57079632675;
constexpr double BASE_LENGTH = 45.0;
// One step of the colour scale in value units; 255 steps saturate.
constexpr std::int64_t VALUE_PER_SHADE = 78431;
constexpr int STRIP_ENTRIES = 320;

std::int64_t rotationCount = 0;

// The root's children share the full circle; below it the span halves per level: pi/4 at level 1,
// pi/8 at level 2.
double FanSpan(int level) { return level == 0 ? FULL_CIRCLE : std::ldexp(QUARTER_CIRCLE, -level); }

// The rows of a strip column by bound code (0 lower, 1 exact, 2 upper); false for other codes.
bool StripRows(int bound, int stripTop, int& top, int& bottom)
{
    switch (bound) {
    case 0:
        top = stripTop + 8;
        bottom = stripTop + 24;
        return true;
    case 1:
        top = stripTop;
        bottom = stripTop + 24;
        return true;
    case 2:
        top = stripTop;
        bottom = stripTop + 16;
        return true;
    default: return false;
    }
}

}  // namespace

QColor EdgeColour(bool done, std::int64_t valueFromRoot, int staticValue)
{
    if (!done) return QColor(192, 192, 192);
    // The difference is clamped in 64 bits before it is narrowed to int. A difference of 7,843,100
    // gives m = 100 and the colour (100, 205, 64); the opposite difference gives (64, 205, 100).
    // Division truncates, so anything less than one step away gives m = 0.
    const int m =
        int(std::clamp<std::int64_t>((valueFromRoot - staticValue) / VALUE_PER_SHADE, -255, 255));
    if (m > 0) return QColor(m, 255 - m / 2, 64);
    return QColor(64, 255 - (-m) / 2, -m);
}

std::vector<TreeEdge> TreeEdges(const SearchTreeNode& root, int staticValue, double baseAngle)
{
    // A frame per node on the path being walked; `incoming` is drawn when its subtree is done.
    struct Frame {
        const SearchTreeNode* node;
        int level;
        QPointF at;
        double angle;
        std::size_t next;
        TreeEdge incoming;
    };
    std::vector<TreeEdge> edges;
    std::vector<Frame> path{{&root, 0, TREE_CENTRE, baseAngle, 0, {}}};
    while (!path.empty()) {
        // This reference is valid only until path changes: push_back may reallocate the frames, so
        // everything needed from f is read before it.
        Frame& f = path.back();
        const std::size_t n = f.node->children.size();
        // A leaf gets here at once, as both numbers are 0. The root has no incoming edge, hence
        // the size test.
        if (f.next == n) {
            if (path.size() > 1) edges.push_back(f.incoming);
            path.pop_back();
            continue;
        }
        const std::size_t i = f.next++;
        const SearchTreeNode& child = f.node->children[i];
        // Loaded before the value, so that once done reads true, whatever the writer stored ahead
        // of it is visible to the next load.
        const bool done = child.done.load();
        const int stored = child.value.load();
        // Values are stored from the side to move at the child; even levels hold the opponent's.
        const std::int64_t fromRoot = f.level % 2 == 0 ? -std::int64_t(stored) : stored;
        // The low four bits of the value vary a finished edge between 37 and 52 pixels; a value of
        // 100 gives 45 + 4 - 8 = 41.
        const double length = BASE_LENGTH + (done ? (stored & 15) - 8 : 0);
        // The first child lies half a span ahead of the parent's angle and the last one step short
        // of half a span behind. Four root children thus get pi, pi/2, 0 and -pi/2 plus baseAngle,
        // and no two coincide on the full circle.
        const double t = (0.5 - double(i) / double(n)) * FanSpan(f.level) + f.angle;
        const QPointF end(f.at.x() + length * std::cos(t), f.at.y() + length * std::sin(t));
        const TreeEdge edge{f.at, end, EdgeColour(done, fromRoot, staticValue)};
        const int level = f.level + 1;
        path.push_back({&child, level, end, t, 0, edge});
    }
    return edges;
}

std::vector<StripLine> StripLines(const SearchSnapshot& s)
{
    std::vector<StripLine> lines;
    for (int i = 0; i < STRIP_ENTRIES; ++i) {
        const int b = s.hashMap[i];
        int top = 0, bottom = 0;
        // Zero is tested first, because its low bits would otherwise read as a lower bound. Byte
        // 17 has bound 1 and a nonzero field in bits 4 to 6, so it gives a pale column over the
        // full strip.
        if (b != 0 && StripRows(b & 7, 320, top, bottom)) {
            const bool thisIteration = ((b >> 4) & 7) == 0;
            lines.push_back(
                {i, top, bottom, thisIteration ? QColor(255, 0, 0) : QColor(255, 192, 192)});
        }
    }
    for (int i = 0; i < STRIP_ENTRIES; ++i) {
        const int q = s.quiescenceMap[i];
        int top = 0, bottom = 0;
        if (q != 0 && StripRows(q & 7, 344, top, bottom))
            lines.push_back({i, top, bottom, QColor(0, 0, 255)});
    }
    return lines;
}

QImage ComposeStateGraph(const SearchSnapshot* snapshot, double baseAngle)
{
    QImage picture(STATE_GRAPH_WIDTH, STATE_GRAPH_HEIGHT, PICTURE_FORMAT);
    picture.fill(Qt::white);
    if (!snapshot) return picture;

    QPainter painter(&picture);
    for (const TreeEdge& e : TreeEdges(snapshot->tree, snapshot->staticValue, baseAngle)) {
        painter.setPen(QPen(e.colour, 1));
        painter.drawLine(e.from, e.to);
    }
    for (const StripLine& l : StripLines(*snapshot))
        painter.fillRect(l.x, l.top, 1, l.bottom - l.top, l.colour);
    return picture;
}

std::int64_t StateGraphTurns() { return rotationCount; }

CStateDialog::CStateDialog(QWidget* parent) : CPanelDialog(parent)
{
    MakeToolWindow(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("探索状態"));
    setFixedSize(STATE_GRAPH_WIDTH, STATE_GRAPH_HEIGHT);
}

void CStateDialog::SetSnapshot(const SearchSnapshot* s)
{
    snapshot = s;
    update();
}

void CStateDialog::paintEvent(QPaintEvent*)
{
    // Every repaint with a snapshot turns the tree a step further, whatever asked for it.
    if (snapshot) ++rotationCount;
    QPainter(this).drawImage(0, 0,
                             ComposeStateGraph(snapshot, double(rotationCount) * TURN_PER_REPAINT));
}
