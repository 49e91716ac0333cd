/*
 * Checks the from-scratch hash of a board and hands against the key tables, including hand counts
 * the table has no entry for.
 */
#include <gtest/gtest.h>

#include "rules/position.h"
#include "rules/zobrist.h"

TEST(FullHash, IsTheXorOfThePiecesKeys)
{
    // Constructing a Position draws the keys; while they are all zero, a FullHash that skipped
    // pieces would pass too.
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
    EXPECT_EQ(HandKey(PieceCode(GI, GOTE), -1), HandKey(PieceCode(GI, GOTE), 7))
        << "never outside the table";
}
