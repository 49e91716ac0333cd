/*
 * Exercises the tables the search shares: how a stored bound settles or narrows an alpha-beta
 * window, how ageing shifts entries, what clearing leaves behind, and which hash bits pick a
 * seen-position bit. The tests write straight into the global tables, so what they store stays
 * there for tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include "engine/transposition.h"

TEST(Tables, ProbeBoundsSettleOrNarrowTheWindow)
{
    struct {
        int bound, value, alpha, beta;
        bool settles;
        int alphaAfter, betaAfter;
    } cases[] = {
        {BOUND_LOWER, 50, 10, 40, true, 50, 40},   // alpha rises to 50 >= beta
        {BOUND_LOWER, 20, 10, 40, false, 20, 40},  // searched with (20, 40)
        {BOUND_LOWER, 5, 10, 40, false, 10, 40},  {BOUND_UPPER, 5, 10, 40, true, 10, 5},
        {BOUND_UPPER, 30, 10, 40, false, 10, 30}, {BOUND_EXACT, 30, 10, 40, true, 10, 40},
    };
    for (const auto& c : cases) {
        // ApplyBound may move the window even when it settles: UPPER 5 on (10, 40) brings beta to
        // 5, below alpha.
        int alpha = c.alpha, beta = c.beta;
        EXPECT_EQ(ApplyBound(c.bound, c.value, alpha, beta), c.settles)
            << c.bound << ' ' << c.value;
        EXPECT_EQ(alpha, c.alphaAfter);
        EXPECT_EQ(beta, c.betaAfter);
    }
    // A result equal to alpha counts as an upper bound and one equal to beta as a lower bound; 11
    // lies strictly inside and is exact.
    EXPECT_EQ(BoundOf(10, 10, 40), BOUND_UPPER);
    EXPECT_EQ(BoundOf(11, 10, 40), BOUND_EXACT);
    EXPECT_EQ(BoundOf(40, 10, 40), BOUND_LOWER);
}

TEST(Tables, AgeingDecrementsPlyAndDepthModulo256)
{
    HashEntry& root = hashTable[7];
    HashEntry& child = hashTable[8];
    // Ply is kept in eight bits, so ageing turns 0 into 255.
    root.ply = 0;
    root.depth = 10;
    child.ply = 1;
    child.depth = 10;
    AgeHashTable();
    EXPECT_EQ(root.ply.load(), 255) << "the ponder root's own entry never matches again";
    EXPECT_EQ(child.ply.load(), 0);
    EXPECT_EQ(child.depth.load(), 9);
}

TEST(Tables, ClearEmptiesOnlyTheKeys)
{
    hashTable[3].key = 42;
    hashTable[3].value = 17;
    quiescenceTable[3].key = 43;
    ClearTables();
    EXPECT_EQ(hashTable[3].key.load(), 0u);
    EXPECT_EQ(hashTable[3].value.load(), 17);
    EXPECT_EQ(quiescenceTable[3].key.load(), 0u);
}

TEST(Tables, SeenPositionsShareBitsAboveBit22)
{
    // b differs from a in bit 40 alone, while a ^ 1 differs in the lowest bit.
    const std::uint64_t a = 0x123456, b = a | (std::uint64_t(1) << 40);
    RebuildSeenPositions({a});
    EXPECT_TRUE(IsSeen(a));
    EXPECT_TRUE(IsSeen(b)) << "only the low 23 bits select the bit";
    EXPECT_FALSE(IsSeen(a ^ 1));
    // Rebuilding from an empty list drops what was marked before.
    RebuildSeenPositions({});
    EXPECT_FALSE(IsSeen(a));
}
