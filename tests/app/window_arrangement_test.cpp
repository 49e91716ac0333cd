#include <gtest/gtest.h>

#include <QWidget>

#include "app/window_arrangement.h"

TEST(WindowArrangement, PanelsGoToTheirOffsetsKeepingTheirSizes)
{
    QWidget main, clock, graph, info, record, small;
    main.setGeometry(100, 50, 900, 640);
    QWidget* panels[] = {&clock, &graph, &info, &record, &small};
    for (int i = 0; i < 5; ++i) panels[i]->setGeometry(1234, 777, 200 + 10 * i, 150);
    const PanelWindows windows{&clock, &graph, &info, &record, &small};
    ArrangeWindows(main, windows);
    EXPECT_EQ(clock.frameGeometry().topLeft(), QPoint(1000, 90));
    EXPECT_EQ(graph.frameGeometry().topLeft(), QPoint(1000, 380));
    EXPECT_EQ(info.frameGeometry().topLeft(), QPoint(1000, 780));
    EXPECT_EQ(record.frameGeometry().topLeft(), QPoint(830, 700));
    EXPECT_EQ(small.frameGeometry().topLeft(), QPoint(380, 700));
    EXPECT_EQ(clock.size(), QSize(200, 150)) << "the size is kept";

    ArrangeWindows(main, windows);
    EXPECT_EQ(small.frameGeometry().topLeft(), QPoint(380, 700))
        << "arranging twice changes nothing";
}
