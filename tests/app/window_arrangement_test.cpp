#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "app/window_arrangement.h"

namespace {

// The five panels and the palette at the program's own sizes, left wherever the user put them.
struct Panels {
    QWidget clock, graph, info, record, small, palette;
    Panels()
    {
        clock.setGeometry(1234, 777, 288, 256);
        graph.setGeometry(1234, 777, 320, 368);
        info.setGeometry(1234, 777, 330, 260);
        record.setGeometry(1234, 777, 300, 400);
        small.setGeometry(1234, 777, 440, 320);
        palette.setGeometry(1234, 777, 484, 96);
    }
    PanelWindows Windows() { return {&clock, &graph, &info, &record, &small, &palette}; }
    std::vector<QWidget*> All() { return {&clock, &graph, &info, &record, &small, &palette}; }
};

}  // namespace

TEST(WindowArrangement, PanelsGoToTheirOffsetsKeepingTheirSizes)
{
    QWidget main, clock, graph, info, record, small;
    main.setGeometry(100, 50, 900, 640);
    QWidget* panels[] = {&clock, &graph, &info, &record, &small};
    for (int i = 0; i < 5; ++i) panels[i]->setGeometry(1234, 777, 200 + 10 * i, 150);
    const PanelWindows windows{&clock, &graph, &info, &record, &small};
    const QRect screen(0, 0, 1600, 1200);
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
    p.palette.move(40, 1500);
    QWidget main;
    main.setGeometry(60, 30, 900, 700);
    ArrangeWindows(main, p.Windows(), QRect(0, 0, 2560, 1600));
    EXPECT_EQ(p.clock.pos(), QPoint(960, 70));
    EXPECT_EQ(p.graph.pos(), QPoint(960, 360));
    EXPECT_EQ(p.info.pos(), QPoint(960, 760));
    EXPECT_EQ(p.record.pos(), QPoint(790, 680));
    EXPECT_EQ(p.small.pos(), QPoint(340, 680));
    EXPECT_EQ(p.palette.pos(), QPoint(40, 1500));
}

// A small screen, and a main window near the bottom-right corner of a large one: whatever would
// reach beyond the available area is pulled back inside it, moved no further than needed.
TEST(WindowArrangement, PanelsAndPaletteArePulledInsideTheAvailableArea)
{
    struct Case {
        const char* name;
        QRect available;
        QPoint mainCorner;
    };
    const Case cases[] = {
        {"1366 x 768 with a panel strip at the top", QRect(0, 28, 1366, 740), QPoint(0, 28)},
        {"main window at (300, 500) on 1600 x 1200", QRect(0, 0, 1600, 1200), QPoint(300, 500)},
        {"main window in the bottom-right corner", QRect(0, 0, 1600, 1200), QPoint(1500, 1100)},
        {"second screen to the right", QRect(1600, 0, 1280, 1024), QPoint(2400, 700)},
    };
    for (const Case& c : cases) {
        Panels p;
        p.palette.show();
        p.palette.move(c.available.right() - 100, c.available.bottom() - 40);
        QWidget main;
        main.setGeometry(QRect(c.mainCorner, QSize(900, 700)));
        ArrangeWindows(main, p.Windows(), c.available);
        for (QWidget* w : p.All())
            EXPECT_TRUE(c.available.contains(w->frameGeometry()))
                << c.name << " " << w->pos().x() << "," << w->pos().y();
        EXPECT_EQ(p.info.size(), QSize(330, 260)) << "sizes are kept";

        // Pulled back only as far as it takes: a panel that sticks out below ends on the bottom
        // edge, one that fits in a direction keeps its offset there.
        const QPoint infoPlace = c.mainCorner + INFORMATION_OFFSET;
        const QRect info = p.info.frameGeometry();
        if (infoPlace.y() + info.height() > c.available.bottom() + 1) {
            EXPECT_EQ(info.bottom(), c.available.bottom()) << c.name;
        }
        if (infoPlace.x() + info.width() <= c.available.right() + 1) {
            EXPECT_EQ(info.left(), infoPlace.x()) << c.name;
        }
    }

    Panels p;  // a hidden palette keeps its place, wherever that is
    p.palette.move(5000, 5000);
    QWidget main;
    main.setGeometry(0, 0, 900, 700);
    ArrangeWindows(main, p.Windows(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(p.palette.pos(), QPoint(5000, 5000));
}
