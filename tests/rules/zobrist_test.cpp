#include <gtest/gtest.h>

#include <random>

#include "rules/position.h"
#include "rules/zobrist.h"

namespace {

// Replays the fixed draw order on a reference generator that is `sets` key sets ahead.
struct ReferenceDraw {
    std::uint64_t square[BOARD_SIZE][8][32] = {};
    std::uint64_t hand[HAND_CODES][8] = {};
    std::uint64_t side = 0;
};

ReferenceDraw Draw(std::mt19937& g)
{
    const auto key = [&g] {
        const std::uint64_t high = g();
        return high << 32 | g();
    };
    ReferenceDraw d;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            for (int code = 2; code < 32; ++code) d.square[x][y][code] = key();
    for (int code = 0; code < HAND_CODES; ++code)
        for (int count = 1; count < 8; ++count) d.hand[code][count] = key();
    d.side = key();
    return d;
}

}  // namespace

TEST(ZobristKeys, EachDrawContinuesTheSequenceInTheFixedOrder)
{
    Position ensureDrawn;
    // Find how many sets this process has drawn so far by matching the first key.
    std::mt19937 reference(5489u);
    ReferenceDraw d = Draw(reference);
    for (int sets = 1; d.square[0][0][2] != squareKeys[0][0][2]; ++sets) {
        ASSERT_LT(sets, 1000);
        d = Draw(reference);
    }
    DrawZobristKeys();
    d = Draw(reference);
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < 8; ++y)
            for (int code = 0; code < 32; ++code)
                ASSERT_EQ(squareKeys[x][y][code], d.square[x][y][code]) << x << ' ' << y << ' ' << code;
    for (int code = 0; code < HAND_CODES; ++code)
        for (int count = 0; count < 8; ++count) ASSERT_EQ(handKeys[code][count], d.hand[code][count]);
    EXPECT_EQ(sideKey, d.side);
}

TEST(FullHash, EmptyIsZeroAndStartIsTheXorOfItsTwelvePieces)
{
    Position ensureDrawn;
    EXPECT_EQ(FullHash(BoardCodes{}, HandCounts{}), 0u);
    std::uint64_t expected = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (StartBoard()[x][y] != 0) expected ^= squareKeys[x][y][StartBoard()[x][y]];
    EXPECT_EQ(FullHash(StartBoard(), HandCounts{}), expected);
}

TEST(FullHash, HandCountsAboveSevenShareTheKeyOfSeven)
{
    Position ensureDrawn;
    HandCounts seven{}, nine{};
    seven[PieceCode(GI, GOTE)] = 7;
    nine[PieceCode(GI, GOTE)] = 9;
    EXPECT_EQ(FullHash(BoardCodes{}, nine), FullHash(BoardCodes{}, seven));
    EXPECT_EQ(HandKey(PieceCode(GI, GOTE), -1), HandKey(PieceCode(GI, GOTE), 7)) << "never outside the table";
}
