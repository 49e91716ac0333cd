/*
 * Checks PlaceBeside against worked corners: the listed order of sides is the order of preference,
 * a window may slide along its side to stay on screen, and with no room anywhere it ends up over
 * the avoided rectangle.
 */
#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace {

struct PlacementCase {
    const char* name;
    QRect avoid;
    QPoint expected;
};

}  // namespace

// A 484 x 120 palette beside a 900 x 640 main window, or a 160 x 90 question beside a square,
// on a 1600 x 1200 screen whose top 30 pixels are taken.
TEST(WindowPlacement, FirstSideWithRoomElseSlidOntoTheScreen)
{
    const QRect screen(0, 30, 1600, 1170);
    const auto palette = {Beside::BELOW, Beside::RIGHT, Beside::ABOVE, Beside::LEFT};
    // In the third row 500 + 640 = 1140 leaves 60 pixels above the bottom edge at 1200, too few
    // for 120, so the right side is taken.
    const PlacementCase windows[] = {
        {"below, aligned left", QRect(10, 30, 900, 640), QPoint(10, 670)},
        {"below, slid left from the right edge", QRect(1300, 100, 300, 640), QPoint(1116, 740)},
        {"no room below: right", QRect(0, 500, 900, 640), QPoint(900, 500)},
        {"no room below or right: above", QRect(700, 500, 900, 700), QPoint(700, 380)},
        {"only left", QRect(500, 30, 1100, 1170), QPoint(16, 30)},
        {"no room: below, pushed on screen", QRect(0, 30, 1600, 1170), QPoint(0, 1080)},
    };
    for (const PlacementCase& c : windows)
        EXPECT_EQ(PlaceBeside(QSize(484, 120), c.avoid, screen, palette), c.expected) << c.name;

    const auto question = {Beside::RIGHT, Beside::LEFT, Beside::BELOW, Beside::ABOVE};
    // The last row slides up to 1200 - 90 = 1110.
    const PlacementCase squares[] = {
        {"right of the square", QRect(100, 100, 80, 96), QPoint(180, 100)},
        {"square at the screen's right edge: left", QRect(1520, 100, 80, 96), QPoint(1360, 100)},
        {"square at the bottom: slid up beside it", QRect(100, 1150, 80, 50), QPoint(180, 1110)},
    };
    for (const PlacementCase& c : squares) {
        const QPoint corner = PlaceBeside(QSize(160, 90), c.avoid, screen, question);
        EXPECT_EQ(corner, c.expected) << c.name;
        // Touching rectangles do not intersect in Qt: the first square covers x 100 to 179 and the
        // question starts at 180. The palette's last case must overlap, so only this loop asks.
        EXPECT_FALSE(QRect(corner, QSize(160, 90)).intersects(c.avoid)) << c.name;
        EXPECT_TRUE(screen.contains(QRect(corner, QSize(160, 90)))) << c.name;
    }
}
