/*
 * Checks the text lines of a CSA game record: moves, time and player names.
 */
#include <gtest/gtest.h>

#include "app/csa_record.h"
#include "tests/support/positions.h"

TEST(CsaRecord, MoveLinesNameThePieceOnTheDestinationAfterTheMove)
{
    // Squares are written as file and rank digits, so 5d5c becomes 5453; a drop has 00 as its
    // origin.
    struct {
        const char* position;
        const char* move;
        const char* line;
    } cases[] = {
        {"startpos", "5d5c", "+5453FU"},
        {"startpos moves 5d5c", "1b1c", "-1213FU"},
        {"sfen k4/5/5/5/4K w s 1", "S*3c", "-0033GI"},
        {"sfen k4/3S1/5/5/4K b - 1", "2b1a+", "+2211NG"},    // promotion writes the promoted name
        {"sfen k4/5/2+r2/2P2/4K b - 1", "3d3c", "+3433FU"},  // a capture writes the capturing piece
    };
    for (const auto& c : cases) {
        Position p = PositionFrom(c.position);
        Move move;
        std::string error;
        ASSERT_TRUE(ParseMove(c.move, move, error));
        // Played before the line is built, because the piece name comes from the resulting
        // position: after 2b1a+ a promoted silver stands on 1a, giving NG.
        Play(p, c.move);
        EXPECT_EQ(CsaMoveLine(move, p), c.line) << c.position << ' ' << c.move;
    }
    EXPECT_EQ(CsaTimeLine(3), "T3");
    EXPECT_EQ(CsaNameLine(SENTE, false), "N+");
    EXPECT_EQ(CsaNameLine(SENTE, true), "N+Hadrik");
    EXPECT_EQ(CsaNameLine(GOTE, true), "N-Hadrik");
}
