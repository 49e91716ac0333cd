#include <gtest/gtest.h>

#include "engine/alpha_beta_bot.h"
#include "engine/players/readout.h"
#include "rules/score_tables.h"
#include "engine/transposition.h"
#include "protocol/usi/usi_report.h"
#include "rules/evaluator.h"
#include "tests/support/positions.h"

namespace {

Move M(const char* text)
{
    Move move;
    std::string error;
    EXPECT_TRUE(ParseMove(text, move, error)) << error;
    return move;
}

// Makes the table hold the move for the position.
void Store(const Position& position, const char* move)
{
    HashEntry& entry = HashSlot(position.Hash());
    entry.key = position.Hash();
    entry.move = M(move);
}

// Sente's king in the corner, gote's rook on rank d: 5e5d and 5e4d walk into the rook, 5e4e is
// the one move that keeps the king.
constexpr const char* BOXED_KING = "sfen 4k/5/5/4r/K4 b - 1";

}  // namespace

// Values in centipawns of the evaluator's pawn; beyond the evaluation's range, mates counted in
// plies to the mating move from the searched root.
TEST(Readout, ValuesBecomeCentipawnsOrMateDistances)
{
    const int PAWN_VALUE = scoreTables.pieceValue[FU];
    struct Case {
        int value;
        int rootPly;
        const char* text;
    } cases[] = {
        {0, 0, "cp 0"},
        {PAWN_VALUE, 0, "cp 100"},
        {-PAWN_VALUE * 3 / 2, 7, "cp -150"},
        {SCORE_CLAMP + 128, 0, "cp 12319"},
        // The king falls at ply 7 from the set-up: mated by the move at ply 5.
        {WIN_SCORE - 7, 0, "mate 5"},
        {WIN_SCORE - 7, 4, "mate 1"},
        {7 - WIN_SCORE, 3, "mate -2"},
        {WIN_SCORE - 1, 0, "mate 1"},
        // A side left without a move: the search knows the result, not its distance.
        {WINDOW_HIGH, 0, "mate +"},
        {WINDOW_LOW, 0, "mate -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsiScoreText(ClassicScore(c.value, c.rootPly)), c.text)
            << c.value << " at ply " << c.rootPly;
}

TEST(Readout, PlayableMoveKeepsTheKing)
{
    const Position boxed = PositionFrom(BOXED_KING);
    EXPECT_EQ(PlayableMove(boxed, M("5e4e")), M("5e4e"));
    EXPECT_EQ(PlayableMove(boxed, Move::Unset()), M("5e4e"))
        << "the all-zero move of a search stopped at once";
    EXPECT_EQ(PlayableMove(boxed, M("5e5d")), M("5e4e")) << "a move into the rook";
    EXPECT_EQ(PlayableMove(boxed, M("5e3e")), M("5e4e")) << "an illegal move";
    EXPECT_EQ(PlayableMove(boxed, Move::NoMove()), M("5e4e"));

    // Every move loses the king: the first legal one is all there is to play.
    EXPECT_EQ(PlayableMove(PositionFrom("sfen 4k/5/5/4r/K3r b - 1"), Move::Unset()), M("5e5d"));
    EXPECT_TRUE(PlayableMove(PositionFrom("sfen 4k/5/5/5/5 b - 1"), Move::Unset()).IsNone())
        << "no move at all";
}

TEST(Readout, TableMoveNeedsTheKeyALegalMoveAndTheKingKept)
{
    const Position boxed = PositionFrom(BOXED_KING);
    HashEntry& entry = HashSlot(boxed.Hash());
    entry.key = boxed.Hash() ^ (TABLE_MASK + 1);  // the same slot, another position
    entry.move = M("5e4e");
    EXPECT_TRUE(TableMove(boxed).IsNone());
    for (const char* refused : {"5e3e", "5e4d", "S*3c"}) {
        Store(boxed, refused);
        EXPECT_TRUE(TableMove(boxed).IsNone()) << refused;
    }
    Store(boxed, "5e4e");
    EXPECT_EQ(TableMove(boxed), M("5e4e"));
}

// Two kings walking back and forth: the table's moves lead round in a circle, and the line stops
// before it comes back to a position it has shown.
TEST(Readout, PrincipalVariationFollowsTheTableWithoutRepeats)
{
    Position p = PositionFrom("sfen 4k/5/5/5/K4 b - 1");
    const Position root = p;
    for (const char* move : {"5e4e", "1a2a", "4e5e", "2a1a"}) {
        Store(p, move);
        Play(p, move);
    }
    EXPECT_EQ(MoveList(PrincipalVariation(root, Move::Unset())), "5e4e 1a2a 4e5e");
    EXPECT_EQ(MoveList(PrincipalVariation(root, M("5e5d"))), "5e5d")
        << "the table knows nothing after 5e5d";
    EXPECT_TRUE(PrincipalVariation(root, M("5e3e")).empty()) << "an illegal first move";

    // A line that ends with the capture of a king stops there.
    Position capture = PositionFrom("sfen 4k/5/5/4r/K4 b - 1 moves 5e5d");
    Store(capture, "1d5d");
    EXPECT_EQ(MoveList(PrincipalVariation(capture, Move::Unset())), "1d5d");
}

TEST(Readout, PrincipalVariationOfARealSearch)
{
    const std::vector<Position> game = GameFrom("startpos moves 3e2d 3a4b");
    CAlphaBetaBot bot;
    bot.SetOptions(DEFAULT_OPTIONS);
    bot.SetDiagnostics(nullptr);
    bot.SetMaxDepth(5);
    Move best;
    bot.Think(game, best);
    const std::vector<Move> line = PrincipalVariation(game.back(), best);
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line[0], best);
    Position p = game.back();
    for (const Move& m : line) {
        ASSERT_TRUE(p.IsLegal(m, 0)) << MoveList(line);
        p.MakeMove(m);
    }
}
