/*
 * Checks the text of a move against a table: side mark, destination square, piece name, then the
 * five move fields in brackets without separators. Mark and piece come from the position before
 * the move, so a promoting silver is still written as a silver. Odd moves must still give text,
 * leaving out a square or piece that cannot be named.
 */
#include <gtest/gtest.h>

#include "tests/support/positions.h"
#include "tests/ui/panels/panels_support.h"
#include "ui/panels/move_notation.h"

TEST(MoveNotation, MarkSquarePieceBeforeTheMoveAndTheFiveNumbers)
{
    const Position start = PositionFrom("startpos");
    const Position goteToMove = PositionFrom("startpos moves 5d5c");
    const Position silver = EditedPosition({{2, 1, PieceCode(GI, SENTE)}}, {});
    const Position goteSilver = EditedPosition({{1, 1, PieceCode(NG, GOTE)}}, {}, GOTE);
    const Position empty;
    struct {
        const char* what;
        const Position& root;
        Move move;
        const char16_t* text;
    } cases[] = {
        {"pawn push", start, Move::BoardMove(4, 3, 4, 2), u"▲５三歩(43420)"},
        {"gote drop", goteToMove, Move::Drop(GI, 2, 2), u"△３三銀(-12220)"},
        {"promotion", silver, Move::BoardMove(2, 1, 2, 0, true), u"▲３一銀(21201)"},
        {"two-character name", goteSilver, Move::BoardMove(1, 1, 1, 2), u"△２三成銀(11120)"},
        {"all-zero move", start, Move::Unset(), u"▲１一王(00000)"},
        {"all-zero move, empty board", empty, Move::Unset(), u"▲１一(00000)"},
        {"pass", start, Move::Pass(), u"▲王(00-11271)"},
        {"bytes off the board", start, Move{.fromX = 9, .fromY = -7, .toX = 5, .toY = 0x45},
         u"▲(9-75690)"},
        {"drop of no type", start, Move{.fromX = -1, .fromY = 100, .toX = 0, .toY = 0},
         u"▲１一(-1100000)"},
        {"drop of a negative type", start, Move{.fromX = -1, .fromY = -3, .toX = 4, .toY = 4},
         u"▲５五(-1-3440)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveNotation(c.move, c.root), QString::fromUtf16(c.text)) << c.what;
}
