#include <gtest/gtest.h>

#include <random>

#include "rules/position.h"
#include "rules/zobrist.h"

// The first position of the process draws the first key set; nothing before it does. This file
// is its own test program so that no other test has constructed a position yet.
TEST(ZobristKeys, FirstPositionDrawsTheFirstSet)
{
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < 8; ++y)
            for (int code = 0; code < 32; ++code) ASSERT_EQ(squareKeys[x][y][code], 0u);
    EXPECT_EQ(sideKey, 0u);

    Position first;
    std::mt19937 reference(5489u);
    const std::uint64_t high = reference(), low = reference();
    EXPECT_EQ(squareKeys[0][0][2], high << 32 | low);
    EXPECT_EQ(squareKeys[0][0][2], 0xd091bb5c22ae9ef6u) << "the first two outputs after seeding with 5489";

    const std::uint64_t firstSideKey = sideKey;
    Position second;
    EXPECT_EQ(sideKey, firstSideKey) << "a second position does not draw again";
}
