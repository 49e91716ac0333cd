#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "app/window_arrangement.h"

namespace {

// The main window and the panels at the program's own sizes with a window manager's frame (a
// caption of 20 pixels, borders of 1), the panels left wherever the user put them.
constexpr QSize MAIN_FRAME{882, 668};
constexpr QPoint BOARD_IN_FRAME{21, 142};  // the board's and stands' corner in the main frame
constexpr QSize BOARD{840, 480};

struct Panels {
    QWidget clock, graph, info, record, small, palette;
    Panels()
    {
        clock.setGeometry(1234, 777, 290, 276);
        graph.setGeometry(1234, 777, 322, 388);
        info.setGeometry(1234, 777, 224, 204);
        record.setGeometry(1234, 777, 183, 302);
        small.setGeometry(1234, 777, 442, 280);
        palette.setGeometry(1234, 777, 486, 116);
    }
    PanelWindows Windows() { return {&clock, &graph, &info, &record, &small, &palette}; }
    std::vector<QWidget*> Five() { return {&clock, &graph, &info, &record, &small}; }
    std::vector<QRect> Places()
    {
        std::vector<QRect> places;
        for (QWidget* w : Five()) places.push_back(w->frameGeometry());
        return places;
    }
};

MainWindowArea MainAt(QPoint corner)
{
    return {QRect(corner, MAIN_FRAME), QRect(corner + BOARD_IN_FRAME, BOARD)};
}

bool IsFixedLayout(Panels& p, QPoint corner)
{
    const QPoint offsets[] = {CLOCK_OFFSET, STATE_GRAPH_OFFSET, INFORMATION_OFFSET, RECORD_OFFSET,
                              SMALL_BOARD_OFFSET};
    const std::vector<QWidget*> five = p.Five();
    for (int i = 0; i < 5; ++i)
        if (five[i]->pos() != corner + offsets[i]) return false;
    return true;
}

}  // namespace

void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "x" << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

TEST(WindowArrangement, PanelsGoToTheirOffsetsKeepingTheirSizes)
{
    QWidget clock, graph, info, record, small;
    QWidget* panels[] = {&clock, &graph, &info, &record, &small};
    for (int i = 0; i < 5; ++i) panels[i]->setGeometry(1234, 777, 200 + 10 * i, 150);
    const PanelWindows windows{&clock, &graph, &info, &record, &small};
    const QRect screen(0, 0, 1600, 1200);
    const MainWindowArea main{QRect(100, 50, 900, 640), QRect(120, 190, 840, 480)};
    ArrangeWindows(main, windows, screen);
    EXPECT_EQ(clock.frameGeometry().topLeft(), QPoint(1000, 90));
    EXPECT_EQ(graph.frameGeometry().topLeft(), QPoint(1000, 380));
    EXPECT_EQ(info.frameGeometry().topLeft(), QPoint(1000, 780));
    EXPECT_EQ(record.frameGeometry().topLeft(), QPoint(830, 700));
    EXPECT_EQ(small.frameGeometry().topLeft(), QPoint(380, 700));
    EXPECT_EQ(clock.size(), QSize(200, 150)) << "the size is kept";

    ArrangeWindows(main, windows, screen);
    EXPECT_EQ(small.frameGeometry().topLeft(), QPoint(380, 700))
        << "arranging twice changes nothing";
}

// Where the layout fits, every panel lies exactly at its offset and the palette stays put.
TEST(WindowArrangement, LargeScreenKeepsTheFixedLayout)
{
    Panels p;
    p.palette.show();
    p.palette.move(40, 1400);
    ArrangeWindows(MainAt(QPoint(60, 30)), p.Windows(), QRect(0, 0, 2560, 1600));
    EXPECT_TRUE(IsFixedLayout(p, QPoint(60, 30)));
    EXPECT_EQ(p.palette.pos(), QPoint(40, 1400));
}

// A laptop screen and a desktop one, with the main window at a few places. Where the fixed layout
// does not fit, every panel stays whole on the screen and off the board and the stands (all these
// screens have room for that), keeps its size, and arranging again changes nothing; a shown
// palette beyond the edge is pulled back.
TEST(WindowArrangement, PanelsStayOnTheScreenAndOffTheBoard)
{
    struct Case {
        const char* name;
        QRect available;
        QPoint mainCorner;
        bool fixedLayout;
    };
    const Case cases[] = {
        {"1366 x 768, main window at the origin", QRect(0, 0, 1366, 768), QPoint(0, 0), false},
        {"1366 x 768 under a panel strip", QRect(0, 28, 1366, 740), QPoint(0, 28), false},
        {"1366 x 768, main window at the bottom", QRect(0, 0, 1366, 768), QPoint(0, 100), false},
        {"1366 x 768, main window at the right", QRect(0, 0, 1366, 768), QPoint(484, 0), false},
        {"1600 x 1200, main window at the origin", QRect(0, 0, 1600, 1200), QPoint(0, 0), true},
        {"1600 x 1200, main window at (300, 500)", QRect(0, 0, 1600, 1200), QPoint(300, 500),
         false},
        {"1600 x 1200, main window in the bottom-right corner", QRect(0, 0, 1600, 1200),
         QPoint(718, 532), false},
        {"second screen to the right", QRect(1600, 0, 1280, 1024), QPoint(2000, 300), false},
    };
    for (const Case& c : cases) {
        Panels p;
        p.palette.show();
        p.palette.move(c.available.right() - 100, c.available.bottom() - 40);
        const MainWindowArea main = MainAt(c.mainCorner);
        ArrangeWindows(main, p.Windows(), c.available);
        EXPECT_EQ(IsFixedLayout(p, c.mainCorner), c.fixedLayout) << c.name;
        for (QWidget* w : p.Five()) {
            const QRect frame = w->frameGeometry();
            EXPECT_TRUE(c.available.contains(frame))
                << c.name << ": panel at " << frame.x() << "," << frame.y();
            if (!c.fixedLayout) {
                EXPECT_FALSE(frame.intersects(main.board))
                    << c.name << ": panel at " << frame.x() << "," << frame.y();
            }
        }
        EXPECT_TRUE(c.available.contains(p.palette.frameGeometry())) << c.name;
        EXPECT_EQ(p.info.size(), QSize(224, 204)) << "sizes are kept";

        const std::vector<QRect> first = p.Places();
        ArrangeWindows(main, p.Windows(), c.available);
        EXPECT_EQ(p.Places(), first) << c.name << ": arranging twice changes nothing";
    }

    Panels p;  // a hidden palette keeps its place, wherever that is
    p.palette.move(5000, 5000);
    ArrangeWindows(MainAt(QPoint(0, 0)), p.Windows(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(p.palette.pos(), QPoint(5000, 5000));
}

// The palette opens below the main window where it fits, beside it otherwise, always whole on the
// screen and, where the screen has any room for that, off the board and the stands.
TEST(WindowArrangement, PaletteOpensBelowOrBesideTheMainWindow)
{
    struct Case {
        const char* name;
        QRect available;
        QPoint mainCorner;
        QPoint expected;
    };
    const QSize palette(486, 116);
    const Case cases[] = {
        {"1600 x 1200: below", QRect(0, 0, 1600, 1200), QPoint(0, 0), QPoint(0, 668)},
        {"1600 x 1200, main window low: right", QRect(0, 0, 1600, 1200), QPoint(0, 500),
         QPoint(882, 500)},
        {"1366 x 768: no side has room", QRect(0, 0, 1366, 768), QPoint(0, 0), QPoint(880, 652)},
        {"1366 x 768, main window at the right: left, low", QRect(0, 0, 1366, 768), QPoint(484, 0),
         QPoint(0, 652)},
    };
    for (const Case& c : cases) {
        const MainWindowArea main = MainAt(c.mainCorner);
        const QPoint corner = PaletteOpeningPlace(palette, main, c.available);
        EXPECT_EQ(corner, c.expected) << c.name;
        EXPECT_TRUE(c.available.contains(QRect(corner, palette))) << c.name;
        EXPECT_FALSE(QRect(corner, palette).intersects(main.board)) << c.name;
    }
}
