/*
 * Checks the text forms of positions and moves in both directions. Valid descriptions must give
 * the expected board and write back as the same text, faulty ones must be refused with an error
 * naming the problem, and moves must survive formatting and parsing. ParseGame reads a position
 * with its optional move list, and applies the rules as well as the syntax.
 */
#include <gtest/gtest.h>

#include "rules/notation.h"
#include "tests/support/positions.h"
#include "tests/support/row_names.h"

TEST(Sfen, StartDescriptionsAgree)
{
    Position a = PositionFrom("startpos");
    Position b = PositionFrom("sfen rbsgk/4p/5/P4/KGSBR b - 1");
    BoardCodes boardA, boardB;
    HandCounts handsA, handsB;
    a.GetBoard(boardA, handsA);
    b.GetBoard(boardB, handsB);
    EXPECT_EQ(boardA, boardB);
    // The hands are compared through the text, where '-' stands for both being empty.
    EXPECT_EQ(ToSfen(a), "rbsgk/4p/5/P4/KGSBR b - 1");
}

TEST(Sfen, RoundTripWithPromotedPiecesAndHands)
{
    // A rank is written from file 5 down to file 1, while BoardAt counts files from 0 at file 1,
    // so the leading +r is at (4, 0). A '+' belongs to the letter after it, and a count in the
    // hands to the letter that follows.
    const std::string text = "+r1+sgk/4+p/5/1+B3/KGS2 w R2Pbs 1";
    Position p = PositionFrom("sfen " + text);
    EXPECT_EQ(p.BoardAt(4, 0), PieceCode(RY, GOTE));
    EXPECT_EQ(p.BoardAt(2, 0), PieceCode(NG, GOTE));
    EXPECT_EQ(p.BoardAt(0, 1), PieceCode(TO, GOTE));
    EXPECT_EQ(p.BoardAt(3, 3), PieceCode(UM, SENTE));
    EXPECT_EQ(p.HandCount(PieceCode(FU, SENTE)), 2);
    EXPECT_EQ(p.HandCount(PieceCode(KA, GOTE)), 1);
    EXPECT_EQ(p.SideToMove(), GOTE);
    EXPECT_EQ(p.Ply(), 0) << "the move number is read and ignored";
    EXPECT_EQ(ToSfen(p), text);
}

struct BadPosition {
    const char* description;
    const char* mentions;  // a part of the error message that says what is wrong
};

std::string RowText(const BadPosition& c) { return c.description; }

void PrintTo(const BadPosition& c, std::ostream* os)
{
    *os << '"' << c.description << "\" refused naming " << c.mentions;
}

class RefusedPositions : public testing::TestWithParam<BadPosition> {};

TEST_P(RefusedPositions, NameTheProblem)
{
    std::vector<Position> game;
    std::string error;
    EXPECT_FALSE(ParseGame(SplitWords(GetParam().description), 0, false, game, error));
    // Searching for a fragment leaves the rest of the wording free to change.
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << "error was: " << error;
}

// The limit of 7 applies to the total per piece, so 4P4P is refused at 8. The twenty-digit count
// does not fit in 64 bits and must be refused without overflowing. Move errors give the number of
// the move: 5c5b+ is the third, and illegal because rank b is outside the promotion zone. 6d5c is
// malformed, since there is no file 6, whereas 0000 parses and is then refused as illegal.
INSTANTIATE_TEST_SUITE_P(
    Notation, RefusedPositions,
    testing::Values(BadPosition{"", "startpos"}, BadPosition{"start", "startpos"},
                    BadPosition{"sfen rbsgk/4p/5/P4 b - 1", "4 ranks"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR/5 b - 1", "more than 5 ranks"},
                    BadPosition{"sfen rbsgk/4p/6/P4/KGSBR b - 1", "more than 5 squares"},
                    BadPosition{"sfen rbsgk/3p/5/P4/KGSBR b - 1", "rank 2 does not have 5 squares"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBRR b - 1", "more than 5 squares"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBX b - 1", "unknown piece letter 'X'"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSB+ b - 1", "'+'"},
                    BadPosition{"sfen rbs+gk/4p/5/P4/KGSBR b - 1", "cannot be promoted"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR x - 1", "side to move"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b 8P 1", "more than 7"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b 4P4P 1", "more than 7"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b 99999999999999999999P 1",
                                "more than 7"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b K 1", "unknown piece letter 'K'"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b 2 1", "count without"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b - x", "move number"},
                    BadPosition{"sfen rbsgk/4p/5/P4/KGSBR b -", "four fields"},
                    BadPosition{"startpos 5d5c", "expected 'moves'"},
                    BadPosition{"startpos moves 5d5b", "illegal move '5d5b' (move 1"},
                    BadPosition{"startpos moves 5d5c 1b1c 5c5b+", "illegal move '5c5b+' (move 3"},
                    BadPosition{"startpos moves 6d5c", "malformed move"},
                    BadPosition{"startpos moves 5d5c++", "malformed move"},
                    BadPosition{"startpos moves K*3c", "malformed move"},
                    BadPosition{"startpos moves P*3c+", "malformed move"},
                    BadPosition{"startpos moves 0000", "illegal move"}),
    NameOfRow<BadPosition>);

TEST(MoveText, EveryKindOfMoveReadsBackFromItsText)
{
    // Indexes are zero-based and the text is not: (4, 3) is written 5d, and a drop at (0, 4) ends
    // in 1e.
    struct {
        Move move;
        const char* text;
    } cases[] = {
        {Move::BoardMove(4, 3, 4, 2), "5d5c"}, {Move::BoardMove(1, 1, 0, 0, true), "2b1a+"},
        {Move::Drop(GI, 2, 2), "S*3c"},        {Move::Drop(FU, 0, 4), "P*1e"},
        {Move::Drop(KI, 4, 0), "G*5a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMove(c.move), c.text);
        Move parsed;
        std::string error;
        ASSERT_TRUE(ParseMove(c.text, parsed, error)) << c.text << ": " << error;
        EXPECT_EQ(parsed, c.move) << c.text;
    }
    // Both empty moves share one text, so formatting does not keep them apart.
    EXPECT_EQ(FormatMove(Move::Unset()), "0000");
    EXPECT_EQ(FormatMove(Move::NoMove()), "0000");
}
