/*
 * Checks the conversion between XBoard's text and the program's moves and positions, with the USI
 * and SFEN forms as the reference. Tables of good input are converted one way and then back, so
 * that the reader and the writer must agree with each other as well as with the table. Malformed
 * input must make the parser return false and give an error whose text points at the fault.
 */
#include <gtest/gtest.h>

#include "protocol/xboard/xboard_notation.h"
#include "rules/notation.h"

// XBoard's squares, moves and FEN against the USI forms the rest of the program uses.

namespace {

// Returns the parsed move, so it checks with EXPECT_TRUE: gtest's ASSERT macros need a function
// returning void. After a failed parse the test therefore runs on with whatever move holds.
Move Usi(const std::string& text)
{
    Move move;
    std::string error;
    EXPECT_TRUE(ParseMove(text, move, error)) << error;
    return move;
}

// Files a to e become 5 to 1 and ranks 1 to 5 become e to a, so d1c2 reads as 2e3d.
TEST(XboardNotation, MovesMapToUsiSquares)
{
    const struct {
        const char* xboard;
        const char* usi;
    } cases[] = {
        {"a1a2", "5e5d"},                      // sente's king's corner is XBoard's a1
        {"e5e4", "1a1b"},                      // gote's king's corner
        {"d1c2", "2e3d"}, {"b4b5+", "4b4a+"},  // a promotion
        {"P@c3", "P*3c"},                      // drops
        {"G@e1", "G*1e"}, {"R@a5", "R*5a"},
    };
    for (const auto& c : cases) {
        Move parsed;
        std::string error;
        ASSERT_TRUE(ParseXboardMove(c.xboard, parsed, error)) << c.xboard << ": " << error;
        EXPECT_EQ(FormatMove(parsed), c.usi) << c.xboard;
        EXPECT_EQ(FormatXboardMove(Usi(c.usi)), c.xboard) << c.usi;
    }
    // "=" declines a promotion; a lower-case drop letter names the same piece.
    Move move;
    std::string error;
    ASSERT_TRUE(ParseXboardMove("b4b5=", move, error));
    EXPECT_EQ(FormatMove(move), "4b4a");
    ASSERT_TRUE(ParseXboardMove("s@c3", move, error));
    EXPECT_EQ(FormatMove(move), "S*3c");
}

TEST(XboardNotation, MalformedMovesAreNamed)
{
    // Among these are a file and ranks off the 5x5 board (f1, a0, a6), a king drop, a promoting
    // drop, and USI spellings such as 1e1d.
    for (const char* bad : {"", "a1", "a1a2a3", "f1a2", "a0a1", "a1a6", "a1a2x", "K@c3", "X@c3",
                            "P@c3+", "P*c3", "1e1d"}) {
        // Starts from a real move so that a parser writing to its output before failing is caught
        // by the comparison with before.
        Move move = Move::BoardMove(1, 1, 2, 2);
        const Move before = move;
        std::string error;
        EXPECT_FALSE(ParseXboardMove(bad, move, error)) << bad;
        EXPECT_NE(error.find("malformed move"), std::string::npos) << bad << ": " << error;
        EXPECT_EQ(move, before) << bad;
    }
}

TEST(XboardNotation, FenWithHoldingsReadsAsSfen)
{
    // XBoard's w is SFEN's b, the side that moves first, and repeated hand letters become counts:
    // [GPPs] gives G2Ps.
    const struct {
        const char* fen;
        const char* sfen;  // the position's SFEN with move number 1
    } cases[] = {
        {"rbsgk/4p/5/P4/KGSBR[-] w 0 1", "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"rbsgk/4p/5/P4/KGSBR[] w - - 0 1", "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"4k/5/4G/5/K4[GPPs] b 0 12", "4k/5/4G/5/K4 w G2Ps 1"},
        {"r3k/1+B3/5/2+p2/K4[Rgg] w", "r3k/1+B3/5/2+p2/K4 b R2g 1"},
    };
    for (const auto& c : cases) {
        SfenPosition parsed;
        std::string error;
        ASSERT_TRUE(ParseXboardFen(SplitWords(c.fen), 0, parsed, error)) << c.fen << ": " << error;
        Position position;
        position.SetStartPosition();
        position.SetBoard(parsed.board, parsed.hands);
        position.SetSideToMove(parsed.sideToMove);
        std::string sfen = ToSfen(position);
        // Replaces the last field, the move number, so the FEN's own counter (12 in the third
        // case) plays no part.
        sfen = sfen.substr(0, sfen.rfind(' ')) + " 1";
        EXPECT_EQ(sfen, c.sfen) << c.fen;
        // And back: the FEN XBoard would send for it.
        const std::string again = ToXboardFen(position);
        SfenPosition reparsed;
        ASSERT_TRUE(ParseXboardFen(SplitWords(again), 0, reparsed, error))
            << again << ": " << error;
        // Compares parsed values, not FEN text, because one position has several spellings: [-]
        // and [] both mean empty hands.
        EXPECT_EQ(reparsed.board, parsed.board) << again;
        EXPECT_EQ(reparsed.hands, parsed.hands) << again;
        EXPECT_EQ(reparsed.sideToMove, parsed.sideToMove) << again;
    }
}

TEST(XboardNotation, BadFensAreNamed)
{
    const struct {
        const char* fen;
        const char* mentions;
    } cases[] = {
        {"", "no FEN"},
        {"rbsgk/4p/5/P4/KGSBR[-]", "no side to move"},
        {"rbsgk/4p/5/P4/KGSBR[-] x", "side to move"},
        {"rbsgk/4p/5/P4/KGSBR[- w", "brackets"},
        {"rbsgk/4p/5/P4/KGSBR[-][-] w", "brackets"},
        {"rbsgk/4p/5/P4/KGSB w", "rank 5"},
        {"rbsgk/4p/5/P4/KGSBQ[-] w", "unknown piece letter"},
        {"rbsgk/4p/5/P4/KGSBR[K] w", "in hand"},
        {"rbsgk/4p/5/P4/KGSBR[PPPPPPPP] w", "more than 7"},
        {"rbsgk/4p/5/P4/KGSBR[-] w - - 0 1 extra", "too many fields"},
    };
    for (const auto& c : cases) {
        SfenPosition parsed;
        std::string error;
        // Only the result and the message are checked; the contents of parsed after a refusal are
        // left open.
        EXPECT_FALSE(ParseXboardFen(SplitWords(c.fen), 0, parsed, error)) << c.fen;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fen << ": " << error;
    }
}

}  // namespace
