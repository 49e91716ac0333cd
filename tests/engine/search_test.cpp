#include <gtest/gtest.h>

#include <algorithm>

#include "engine/alpha_beta_bot.h"
#include "engine/transposition.h"
#include "rules/evaluator.h"
#include "rules/notation.h"
#include "tests/engine/quiet_bot.h"
#include "tests/support/positions.h"

namespace {

// A plain negamax over every move in generation order, with the same leaves as the player:
// the evaluation from the side to move, a captured king ends the line, and with quiescence the
// horizon plays out captures with standing pat allowed.
int ReferenceQuiesce(Position& p)
{
    const int stand = BoardEvaluator().Evaluate(p) * p.SideSign();
    if (p.Winner() != 0) return stand;
    int best = stand;
    Move m;
    MoveCursor cursor;
    while (p.NextMove(m, cursor, CAPTURES_ONLY)) {
        p.MakeMove(m);
        best = std::max(best, -ReferenceQuiesce(p));
        p.UnmakeMove();
    }
    return best;
}

int ReferenceNegamax(Position& p, int depth, bool quiescence)
{
    if (depth == 0 || p.Winner() != 0)
        return quiescence ? ReferenceQuiesce(p) : BoardEvaluator().Evaluate(p) * p.SideSign();
    int best = WINDOW_LOW;
    Move m;
    MoveCursor cursor;
    while (p.NextMove(m, cursor, 0)) {
        p.MakeMove(m);
        best = std::max(best, -ReferenceNegamax(p, depth - 1, quiescence));
        p.UnmakeMove();
    }
    return best;
}

struct ThinkResult {
    Move move;
    int value = 0;  // of the last completed iteration
    int iterations = 0;
    std::int64_t evals = 0;
};

ThinkResult RunThink(CAlphaBetaBot& bot, const std::vector<Position>& game)
{
    ThinkResult r;
    bot.SetDiagnostics(nullptr);
    bot.SetIterationListener([&r](int, int value) {
        r.value = value;
        ++r.iterations;
    });
    bot.Think(game, r.move);
    r.evals = bot.EvalCount();
    return r;
}

ThinkResult RunThink(const std::vector<Position>& game, int options, int depth)
{
    CAlphaBetaBot bot;
    bot.SetOptions(options);
    bot.SetMaxDepth(depth);
    bot.SetTimeLimit(1e9);
    return RunThink(bot, game);
}

// Positions whose depth-3 trees stay small even without any pruning.
const char* const SMALL_POSITIONS[] = {
    "startpos moves 3e2d",
    "sfen 2k2/5/1p1P1/5/2K2 b GSgs 1",
    "sfen 4k/2S2/1g3/5/K4 b Pp 1",
    "sfen 2k2/1s3/1P1p1/3S1/2K2 b Gg 1",
};

}  // namespace

// Whatever the options (null-move pruning aside, which may change the value on purpose), the
// root value equals the plain negamax to the same depth.
TEST(Search, RootValueAgreesWithPlainNegamaxUnderEveryOption)
{
    for (const char* description : SMALL_POSITIONS) {
        const std::vector<Position> game = GameFrom(description);
        for (bool quiescence : {false, true}) {
            Position p = game.back();
            const int expected = ReferenceNegamax(p, 3, quiescence);
            for (int options = 0; options < 256; ++options) {
                if ((options & USE_NULL_MOVE) || bool(options & USE_QUIESCENCE) != quiescence)
                    continue;
                const ThinkResult r = RunThink(game, options, 3);
                ASSERT_EQ(r.value, expected) << description << " options 0x" << std::hex << options;
            }
        }
    }
}

TEST(Search, ChosenMoveHasTheRootValue)
{
    for (const char* description : SMALL_POSITIONS) {
        const std::vector<Position> game = GameFrom(description);
        for (int options : {int(USE_ALPHA_BETA), DEFAULT_OPTIONS}) {
            const ThinkResult r = RunThink(game, options, 3);
            Position p = game.back();
            ASSERT_TRUE(p.IsLegal(r.move, 0)) << description;
            p.MakeMove(r.move);
            EXPECT_EQ(-ReferenceNegamax(p, 2, options & USE_QUIESCENCE), r.value) << description;
        }
    }
}

TEST(Search, AlphaBetaCutsWithoutChangingTheResult)
{
    const std::vector<Position> game = GameFrom("startpos moves 3e2d 3a4b");
    const ThinkResult plain = RunThink(game, 0, 3);
    const ThinkResult pruned = RunThink(game, USE_ALPHA_BETA, 3);
    EXPECT_EQ(plain.value, pruned.value);
    EXPECT_EQ(plain.move, pruned.move);
    EXPECT_LT(pruned.evals, plain.evals);
}

TEST(Search, QuickerKingCaptureIsPreferred)
{
    // Sente's rook takes gote's king at once (promoting comes first in generation order); any
    // other line wins later, if at all.
    const std::vector<Position> game = GameFrom("sfen 4k/5/5/5/K3R b G 1");
    const ThinkResult r = RunThink(game, DEFAULT_OPTIONS, 3);
    EXPECT_EQ(FormatMove(r.move), "1e1a+");
    EXPECT_EQ(r.value, WIN_SCORE - 1);
}

// At the root a move back into a position of the game is not searched (outside pondering).
TEST(Search, RootSkipsMovesThatRepeatAGamePosition)
{
    // Both rooks went up and came back: the position is the start again, and 1e1d would repeat
    // the position after the first move.
    const std::vector<Position> game = GameFrom("startpos moves 1e1d 5a5b 1d1e 5b5a");
    CAlphaBetaBot bot;
    bot.SetOptions(USE_ALPHA_BETA);
    bot.SetMaxDepth(3);  // the children are interior nodes, whose records become done
    const ThinkResult r = RunThink(bot, game);
    EXPECT_NE(FormatMove(r.move), "1e1d");
    SearchSnapshot s;
    bot.TakeSnapshot(s);
    ASSERT_EQ(s.tree.children.size(), 14u);
    EXPECT_FALSE(s.tree.children[0].done) << "the skipped move's record stays not done";
    EXPECT_TRUE(s.tree.children[1].done);
}

TEST(Search, EveryRootMoveFilteredLeavesTheAllZeroMove)
{
    // A list that holds every successor of its last position.
    Position root = PositionFrom("sfen 4k/5/5/5/K4 b - 1");
    std::vector<Position> game;
    Move m;
    MoveCursor cursor;
    while (root.NextMove(m, cursor, 0)) {
        Position child = root;
        child.MakeMove(m);
        game.push_back(child);
    }
    game.push_back(root);
    for (int options : {int(USE_ALPHA_BETA), DEFAULT_OPTIONS}) {
        const ThinkResult r = RunThink(game, options, 3);
        EXPECT_EQ(r.move, Move::Unset());
        EXPECT_EQ(r.value, WINDOW_LOW);
    }
}

TEST(Search, NodeWithoutMovesStoresNoMove)
{
    // Sente has no move at all: a pawn on its last rank and nothing else.
    const std::vector<Position> game = GameFrom("sfen P4/5/5/5/4k b - 1");
    CAlphaBetaBot bot;
    bot.SetOptions(DEFAULT_OPTIONS);
    bot.SetMaxDepth(1);
    const ThinkResult r = RunThink(bot, game);
    EXPECT_EQ(r.move, Move::Unset());
    EXPECT_EQ(r.value, WINDOW_LOW);
    EXPECT_TRUE(bot.Killer(0).IsNone());
    const HashEntry& e = HashSlot(game.back().Hash());
    EXPECT_EQ(e.key.load(), game.back().Hash());
    EXPECT_TRUE(e.move.load().IsNone()) << "a table move is trusted, so it must say there is none";
}

// Edited positions that no game reaches must not crash or hang the player.
TEST(Search, OddPositionsFromTheEditorAreSearchedSafely)
{
    const char* const odd[] = {
        "sfen 5/5/5/5/5 b - 1",                       // nothing at all
        "sfen 5/5/2P2/5/5 b - 1",                     // no kings
        "sfen kk3/5/5/5/KK3 b - 1",                   // two kings each
        "sfen PPPPP/PPPPP/5/ppppp/ppppp w - 1",       // pawns that cannot move, doubled pawns
        "sfen 4k/5/5/5/K4 b 7P7S7B7R7G7p7s7b7r7g 1",  // many pieces in hand
        "sfen +R+R+R+R+R/+B+B+B+B+B/5/+r+r+r+r+r/+b+b+b+b+b b - 1",
    };
    for (const char* description : odd) {
        const std::vector<Position> game = GameFrom(description);
        CAlphaBetaBot bot;
        bot.SetOptions(DEFAULT_OPTIONS | USE_NULL_MOVE | USE_HASH_WINDOW);
        bot.SetMaxDepth(5);
        bot.SetTimeLimit(0.5);
        const ThinkResult r = RunThink(bot, game);
        Position p = game.back();
        EXPECT_TRUE(r.move == Move::Unset() || p.IsLegal(r.move, 0))
            << description << ": " << FormatMove(r.move);
    }
}
