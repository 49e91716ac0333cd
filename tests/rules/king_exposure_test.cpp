#include <gtest/gtest.h>

#include "rules/king_exposure.h"
#include "tests/support/positions.h"

// The king-safety tests that other programs apply on top of this program's rules.

namespace {

TEST(ExposesKing, OnlyAMoveThatLeavesTheKingToBeTaken)
{
    // Sente's king on 5e faces gote's rook on 5a along the file, shielded by a gold on 5c.
    const Position shielded = PositionFrom("sfen r3k/5/G4/5/K4 b - 1");
    EXPECT_TRUE(ExposesKing(shielded, Move::BoardMove(4, 2, 3, 2))) << "the shield steps aside";
    EXPECT_FALSE(ExposesKing(shielded, Move::BoardMove(4, 2, 4, 1)))
        << "the shield stays on the file";
    EXPECT_FALSE(ExposesKing(shielded, Move::BoardMove(4, 4, 3, 4))) << "the king steps aside";
    // Taking the opponent's king ends the game; nothing is left to expose.
    const Position kingTake = PositionFrom("sfen 4k/5/5/5/K3R b - 1");
    EXPECT_FALSE(ExposesKing(kingTake, Move::BoardMove(0, 4, 0, 0)));
}

TEST(InCheck, SeesAnAttackOnTheKingOfTheSideToMove)
{
    EXPECT_TRUE(InCheck(PositionFrom("sfen r3k/5/5/5/K4 b - 1")));
    EXPECT_FALSE(InCheck(PositionFrom("sfen r3k/5/5/G4/K4 b - 1")));
    EXPECT_FALSE(InCheck(PositionFrom("sfen r3k/5/5/5/K4 w - 1")));
}

// Every kind of answer, each from the position where gote's rook on 5a pins sente's gold on 5d
// to its king on 5e; asking leaves the position as it was.
TEST(Playability, TellsAPlayableMoveFromAnIllegalOneAndOneThatExposesTheKing)
{
    const Position pinned = PositionFrom("sfen r3k/5/5/G4/K4 b - 1");
    const struct {
        const char* why;
        Move move;
        Playability expected;
    } rows[] = {
        {"the gold stays on the file", Move::BoardMove(4, 3, 4, 2), Playability::PLAYABLE},
        {"the king steps aside", Move::BoardMove(4, 4, 3, 4), Playability::PLAYABLE},
        {"the gold leaves the file", Move::BoardMove(4, 3, 3, 3), Playability::EXPOSES_KING},
        {"the king cannot go two squares", Move::BoardMove(4, 4, 2, 4), Playability::ILLEGAL},
        {"a drop of a piece not in hand", Move::Drop(FU, 2, 2), Playability::ILLEGAL},
        {"no move", Move::NoMove(), Playability::ILLEGAL},
        {"the all-zero move", Move::Unset(), Playability::ILLEGAL},
    };
    for (const auto& row : rows) {
        Position p = pinned;
        EXPECT_EQ(PlayabilityOf(p, row.move), row.expected) << row.why;
        EXPECT_EQ(IsPlayable(p, row.move), row.expected == Playability::PLAYABLE) << row.why;
        EXPECT_EQ(p.Hash(), pinned.Hash()) << row.why;
        EXPECT_EQ(p.History().size(), pinned.History().size()) << row.why;
    }
}

}  // namespace
