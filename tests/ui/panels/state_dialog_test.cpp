/*
 * Checks how a search snapshot becomes a picture, first as plain data and then as pixels.
 * TreeEdges turns the tree into coloured segments and StripLines turns two byte tables into short
 * vertical lines, while ComposeStateGraph paints both on white for a given turn angle.
 * CStateDialog receives the snapshot by address, and its grabbed picture must equal that
 * composition. The turn counter is read through a free function, so the tests measure it against a
 * value taken beforehand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tests/ui/panels/panels_support.h"
#include "ui/panels/state_dialog.h"

namespace {

// Children are taken by value and moved in, so nested calls read like the tree they build; without
// them the node is a leaf.
SearchTreeNode Node(bool done, int value, std::vector<SearchTreeNode> children = {})
{
    SearchTreeNode node;
    node.done = done;
    node.value = value;
    node.children = std::move(children);
    return node;
}

// The node itself is not counted, which makes the result equal to the number of edges, since each
// child hangs on one edge. It recurses once per level, so it suits the shallow tree of a real
// search but not a Chain.
int NodesBelow(const SearchTreeNode& node)
{
    int count = 0;
    for (const SearchTreeNode& child : node.children) count += 1 + NodesBelow(child);
    return count;
}

// A chain of `depth` edges, built and torn down without recursion (a node's destructor
// recurses into its children, which would overflow the stack at this depth).
class Chain {
public:
    explicit Chain(int depth)
    {
        for (int i = 0; i < depth; ++i) {
            // The tree grows from the bottom up: what exists so far becomes the only child of a
            // new parent. Depth 2 gives a root of value 1, a child of value 0 and then the initial
            // leaf.
            SearchTreeNode parent = Node(i % 2 == 0, i);
            parent.children.push_back(std::move(root));
            root = std::move(parent);
        }
    }
    ~Chain()
    {
        std::vector<SearchTreeNode> rest = std::move(root.children);
        // Each round frees one node whose child list is already empty, so destructors do not nest.
        // Following front() alone is enough because a level holds a single node.
        while (!rest.empty()) {
            // The list has to leave its node before the assignment below destroys that node.
            std::vector<SearchTreeNode> next = std::move(rest.front().children);
            rest = std::move(next);
        }
    }
    SearchTreeNode root;
};

}  // namespace

// A finished edge is shaded by value - staticValue in steps of 78431, cut toward zero and capped
// at 255. Three steps up give red 3, green 255 - 3 / 2 = 254 and blue 64; three steps down swap
// red and blue. An unfinished edge is grey whatever its value.
TEST(StateGraph, EdgeColourShadesFromGreenToRedAboveAndBlueBelowTheStaticValue)
{
    // The rows sit on both sides of a limit: 78430 is still step 0, and 255 * 78431 = 19999905 is
    // the first difference to reach 255. The last two need 64-bit arithmetic: INT_MIN - INT_MAX is
    // -4294967295, which would wrap to 1 in 32 bits and come out green.
    struct {
        bool done;
        std::int64_t value;
        int staticValue;
        QColor colour;
    } cases[] = {
        {false, 0, 0, QColor(192, 192, 192)},
        {false, 100000000, 0, QColor(192, 192, 192)},
        {true, 35, 35, QColor(64, 255, 0)},
        {true, 35 + 78430, 35, QColor(64, 255, 0)},
        {true, -78430, 0, QColor(64, 255, 0)},
        {true, 78431, 0, QColor(1, 255, 64)},
        {true, 3 * 78431, 0, QColor(3, 254, 64)},
        {true, -3 * 78431, 0, QColor(64, 254, 3)},
        {true, 19999905 + 7, 7, QColor(255, 128, 64)},
        {true, 19999904, 0, QColor(254, 128, 64)},
        {true, -19999905, 0, QColor(64, 128, 255)},
        {true, -std::int64_t(INT_MIN), INT_MIN, QColor(255, 128, 64)},
        {true, INT_MIN, INT_MAX, QColor(64, 128, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgeColour(c.done, c.value, c.staticValue), c.colour)
            << c.done << ' ' << c.value << ' ' << c.staticValue;
}

TEST(StateGraph, RootChildrenGoRoundTheCircleCounterClockwiseFromPiPlusTheBaseAngle)
{
    const SearchTreeNode root = Node(false, 0, {Node(false, 0), Node(false, 0), Node(false, 0)});
    const std::vector<TreeEdge> edges = TreeEdges(root, 0, 0.3);
    // Each end lies 45 pixels from the centre. The first angle is pi + 0.3, so x is 160 + 45 *
    // cos(pi + 0.3) = 117.01, and each further child subtracts 2 * pi / 3. Since y grows downward,
    // a falling angle runs counter-clockwise on the screen.
    const QPointF ends[] = {
        {117.009858, 146.701591}, {169.978311, 203.879760}, {193.011831, 129.418650}};
    ASSERT_EQ(edges.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(edges[i].from, QPointF(160, 160));
        EXPECT_NEAR(edges[i].to.x(), ends[i].x(), 1e-5) << i;
        EXPECT_NEAR(edges[i].to.y(), ends[i].y(), 1e-5) << i;
    }
}

// root - A (done) - B0 (not done) - C (done)
//                 - B1 (done, value with low bits 15: 7 pixels longer)
SearchTreeNode FannedTree()
{
    return Node(false, 0, {Node(true, 8, {Node(false, 0, {Node(true, 24)}), Node(true, 31)})});
}

// Each edge is drawn after the edges of its subtree, so that it lies over them: an edge ending
// where another starts comes later.
TEST(StateGraph, EachEdgeLiesOverItsSubtree)
{
    const std::vector<TreeEdge> edges = TreeEdges(FannedTree(), 0, 0.0);
    ASSERT_EQ(edges.size(), 4u);
    // All pairs are compared, not just neighbours: edge A ends where B0 and B1 start, so drawing
    // it before either of them would fail here.
    for (std::size_t earlier = 0; earlier < edges.size(); ++earlier)
        for (std::size_t later = earlier + 1; later < edges.size(); ++later)
            EXPECT_NE(edges[later].from, edges[earlier].to)
                << "edge " << later << " of the subtree drawn over edge " << earlier;
}

TEST(StateGraph, DeeperLevelsFanAroundTheirEdge)
{
    const std::vector<TreeEdge> edges = TreeEdges(FannedTree(), 0, 0.0);
    ASSERT_EQ(edges.size(), 4u);
    // A points along pi. Its children share a fan of pi / 4 that starts half a fan to one side, so
    // B0 lies at pi + pi / 8 and B1, one step of pi / 8 further, straight ahead at pi. The next
    // fan is half as wide, which puts C at pi + pi / 8 + pi / 16. A and C, with low bits 8, stay
    // at length 45, while B1 reaches 52.
    const QPointF a(115, 160), b0(73.425421, 142.779246), b1(63, 160), c(36.009288, 117.778585);
    const std::pair<QPointF, QPointF> expected[] = {
        {b0, c}, {a, b0}, {a, b1}, {QPointF(160, 160), a}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(edges[i].from.x(), expected[i].first.x(), 1e-5) << i;
        EXPECT_NEAR(edges[i].from.y(), expected[i].first.y(), 1e-5) << i;
        EXPECT_NEAR(edges[i].to.x(), expected[i].second.x(), 1e-5) << i;
        EXPECT_NEAR(edges[i].to.y(), expected[i].second.y(), 1e-5) << i;
    }
    EXPECT_EQ(edges[1].colour, QColor(192, 192, 192)) << "an unfinished node stays grey";
}

TEST(StateGraph, ValuesAreTurnedToTheRootsSideOnEveryOtherLevel)
{
    // Each node stores its value from its own side to move: three plies of -3 shades.
    const int v = -3 * 78431;
    const SearchTreeNode root = Node(true, 0, {Node(true, v, {Node(true, v, {Node(true, v)})})});
    // With a static value of 0 the same stored number must come out as +3, -3 and +3 steps. Edges
    // are listed deepest first, so index 2 is the one at the root.
    const std::vector<TreeEdge> edges = TreeEdges(root, 0, 0.0);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[2].colour, QColor(3, 254, 64)) << "first ply: the opponent's value, negated";
    EXPECT_EQ(edges[1].colour, QColor(64, 254, 3)) << "second ply: the root side's own value";
    EXPECT_EQ(edges[0].colour, QColor(3, 254, 64)) << "third ply: negated again";
}

TEST(StateGraph, AnyDepthOrWidthIsDrawnWithoutFailing)
{
    // A walk that recursed once per level could exhaust the stack on this chain. The wide tree
    // covers the other extreme, with 50000 + 3000 edges.
    const Chain deep(200000);
    EXPECT_EQ(TreeEdges(deep.root, 0, 0.0).size(), 200000u);
    SearchTreeNode wide;
    wide.children.resize(50000);
    wide.children[7].children.resize(3000);
    EXPECT_EQ(TreeEdges(wide, 0, 0.0).size(), 53000u);

    SearchSnapshot snapshot;
    snapshot.tree = std::move(wide);
    // Declared after the snapshot, the dialog is destroyed first, so the address it was given
    // stays valid for its whole life.
    CStateDialog dialog;
    dialog.SetSnapshot(&snapshot);
    EXPECT_GT(PixelsOtherThan(Grab(dialog), qRgb(255, 255, 255)), 0);
}

TEST(StateGraph, StripsShowTheFirst320EntriesByAgeAndBound)
{
    // The index is the x position, and a zero byte leaves no line. The low digit picks rows within
    // a strip of 24: 1 fills it, 2 takes the upper 16, 0 the lower 16, and 3 draws nothing. In the
    // upper strip one and two plies of age share the same pale red.
    SearchSnapshot s;
    s.hashMap[0] = 0x81;  // exact, this iteration
    s.hashMap[1] = 0xA2;  // upper bound, two plies shallower
    s.hashMap[2] = 0x80;  // lower bound
    s.hashMap[3] = 0x90;  // lower bound, one ply shallower
    s.hashMap[5] = 0x83;  // no such bound
    s.hashMap[319] = 0x81;
    s.hashMap[320] = 0x81;  // beyond the strip
    s.hashMap[511] = 0x81;
    s.quiescenceMap[0] = 0x80;
    s.quiescenceMap[1] = 0x81;
    s.quiescenceMap[2] = 0x82;
    s.quiescenceMap[400] = 0x81;
    const QColor red(255, 0, 0), pale(255, 192, 192), blue(0, 0, 255);
    const std::vector<std::tuple<int, int, int, QColor>> expected = {
        {0, 320, 344, red},   {1, 320, 336, pale}, {2, 328, 344, red},  {3, 328, 344, pale},
        {319, 320, 344, red}, {0, 352, 368, blue}, {1, 344, 368, blue}, {2, 344, 360, blue},
    };
    std::vector<std::tuple<int, int, int, QColor>> lines;
    // The order counts too: the hash strip comes first, then the quiescence strip, each by rising
    // x. `bottom` is exclusive, so 320 to 344 means rows 320 to 343.
    for (const StripLine& l : StripLines(s)) lines.emplace_back(l.x, l.top, l.bottom, l.colour);
    EXPECT_EQ(lines, expected);

    // Each strip keeps to its own 24 rows.
    const QImage picture = ComposeStateGraph(&s, 0.0);
    EXPECT_EQ(picture.pixelColor(0, 320), red);
    EXPECT_EQ(picture.pixelColor(0, 343), red);
    EXPECT_EQ(picture.pixelColor(2, 327), Qt::white);
    EXPECT_EQ(picture.pixelColor(2, 343), red);
    // The lower strip's line at x 0 starts only at row 352, so white here shows that the upper
    // line stops at its own strip.
    EXPECT_EQ(picture.pixelColor(0, 344), Qt::white);
    EXPECT_EQ(picture.pixelColor(0, 352), blue);
    EXPECT_EQ(picture.pixelColor(2, 359), blue);
    EXPECT_EQ(picture.pixelColor(2, 360), Qt::white);
}

TEST(StateGraph, EmptySnapshotOrNoneShowsPlainWhite)
{
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(PixelsOtherThan(ComposeStateGraph(nullptr, 0.0), white), 0);
    // A default snapshot has no children and no table entries, so it must look the same as no
    // snapshot at all.
    const SearchSnapshot initial;
    EXPECT_EQ(PixelsOtherThan(ComposeStateGraph(&initial, 0.0), white), 0);
}

TEST(StateGraph, EdgesAreDrawnInTheirColourOverWhite)
{
    SearchSnapshot s;
    s.tree = Node(true, 0, {Node(true, -8)});  // seen from the root: +8 over a static value of 8
    s.staticValue = 8;
    // At turn 0 the only edge runs left from the centre along row 160. The probes take a point on
    // it, one two rows above it and one on the empty side.
    const QImage picture = ComposeStateGraph(&s, 0.0);
    EXPECT_EQ(picture.pixelColor(137, 160), QColor(64, 255, 0));
    EXPECT_EQ(picture.pixelColor(137, 158), Qt::white);
    EXPECT_EQ(picture.pixelColor(180, 160), Qt::white);
}

TEST(CStateDialog, IsWhiteAndStandsStillWithoutASnapshot)
{
    CStateDialog dialog;
    const std::int64_t before = StateGraphTurns();
    EXPECT_EQ(PixelsOtherThan(Grab(dialog), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(StateGraphTurns(), before) << "no snapshot, no turn";

    const SearchSnapshot snapshot = SnapshotAfterSearch("startpos moves 3e2d", 3);
    dialog.SetSnapshot(&snapshot);
    // Painted once with a tree, so that the white picture below proves the removal.
    Grab(dialog);
    dialog.SetSnapshot(nullptr);
    EXPECT_EQ(PixelsOtherThan(Grab(dialog), qRgb(255, 255, 255)), 0) << "the snapshot taken away";
}

TEST(CStateDialog, TurnsAStepAtEveryRepaintWithASnapshot)
{
    CStateDialog dialog;
    const std::int64_t before = StateGraphTurns();
    const SearchSnapshot snapshot = SnapshotAfterSearch("startpos moves 3e2d", 3);
    // Without edges to turn, two repaints would look alike and the last check could not hold.
    ASSERT_FALSE(snapshot.tree.children.empty());
    dialog.SetSnapshot(&snapshot);
    const QImage first = Grab(dialog);
    EXPECT_EQ(StateGraphTurns(), before + 1);
    // The counter advances before the picture is composed, so the first paint already uses step
    // before + 1.
    EXPECT_EQ(first, ComposeStateGraph(&snapshot, double(before + 1) * TURN_PER_REPAINT));
    const QImage second = Grab(dialog);
    EXPECT_EQ(second, ComposeStateGraph(&snapshot, double(before + 2) * TURN_PER_REPAINT));
    EXPECT_NE(first, second);
}

TEST(StateGraph, ARealSearchDrawsAnEdgePerRecordedNode)
{
    const SearchSnapshot s = SnapshotAfterSearch("startpos", 4);
    // The lower limit keeps the comparison below from passing as 0 == 0 on an empty tree.
    EXPECT_GT(NodesBelow(s.tree), 100);
    EXPECT_EQ(int(TreeEdges(s.tree, s.staticValue, 0.0).size()), NodesBelow(s.tree));
}
