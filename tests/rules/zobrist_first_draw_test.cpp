#include <gtest/gtest.h>

#include "rules/position.h"
#include "rules/zobrist.h"

namespace {

// Keys from the start, the middle and the end of one set: the first square key, a hand key, the
// last square key and the side key, which is the set's last draw.
struct KeySample {
    std::uint64_t firstSquare, gotePawnInHandOnce, lastSquare, side;
};

KeySample Sample()
{
    return {squareKeys[0][0][PieceCode(FU, SENTE)], handKeys[PieceCode(FU, GOTE)][1],
            squareKeys[4][4][MAX_PIECE_CODE], sideKey};
}

}  // namespace

// The first position of the process draws the first key set; nothing before it does, and each
// later draw continues the same generator (MT19937 seeded with 5489) in the same order. The
// values are the known outputs of that generator, so any change of order or count shows. This
// file is its own test program so that no other test has constructed a position yet.
TEST(ZobristKeys, KeySetsAreDrawnInTurnFromTheFirstPositionOn)
{
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < 8; ++y)
            for (int code = 0; code < 32; ++code) ASSERT_EQ(squareKeys[x][y][code], 0u);
    EXPECT_EQ(sideKey, 0u);

    Position first;
    const KeySample set1 = Sample();
    EXPECT_EQ(set1.firstSquare, 0xd091bb5c22ae9ef6u)
        << "the first two outputs after seeding with 5489";
    EXPECT_EQ(set1.gotePawnInHandOnce, 0x02a56ba26de39386u);
    EXPECT_EQ(set1.lastSquare, 0x366d0ddcc6d870acu);
    EXPECT_EQ(set1.side, 0x6ec1a5cf0d565978u);

    Position second;
    EXPECT_EQ(sideKey, set1.side) << "a second position does not draw again";

    DrawZobristKeys();
    const KeySample set2 = Sample();
    EXPECT_EQ(set2.firstSquare, 0xa7ceb8209c62ead7u);
    EXPECT_EQ(set2.gotePawnInHandOnce, 0xba17127e79403d8au);
    EXPECT_EQ(set2.lastSquare, 0x806cbb2289bda905u);
    EXPECT_EQ(set2.side, 0xa3a79a190d4effbau);
    EXPECT_EQ(squareKeys[0][0][0], 0u) << "codes 0 and 1 have no keys";
    EXPECT_EQ(squareKeys[0][5][2], 0u) << "cells past the board have no keys";
    EXPECT_EQ(handKeys[PieceCode(FU, GOTE)][0], 0u) << "a count of 0 has no key";
}
