#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/alpha_beta_bot.h"
#include "engine/time_budget.h"
#include "engine/transposition.h"
#include "platform/worker_thread.h"
#include "rules/notation.h"
#include "tests/engine/quiet_bot.h"
#include "tests/support/positions.h"

namespace {

using Clock = std::chrono::steady_clock;

// The board evaluator that asks the player to stop at its n-th evaluation, from inside the
// search, so the test knows exactly when the request was made.
class StopAtEvaluation : public CEvaluator {
public:
    StopAtEvaluation(CAlphaBetaBot& player, long long n) : bot(player), stopAt(n) {}
    int Evaluate(const Position& p) const override
    {
        if (++calls == stopAt) bot.RequestStop();
        return BoardEvaluator().Evaluate(p);
    }
    mutable long long calls = 0;

private:
    CAlphaBetaBot& bot;
    long long stopAt;
};

// Polls until the condition holds; false after the deadline.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(60))
{
    const auto end = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::unique_ptr<CWorkerThread> StartPondering(CAlphaBetaBot& bot, const std::vector<Position>& game)
{
    auto worker = CWorkerThread::CreateSuspended([&bot, &game] {
        bot.Ponder(game);
        return std::uint32_t(0);
    });
    bot.PrepareToPonder();
    worker->Resume();
    return worker;
}

}  // namespace

TEST(TimeBudget, WorkedValues)
{
    struct {
        int ply;
        std::uint32_t clock;
        double seconds;
    } cases[] = {
        {0, 1200000, 40.9},   {10, 1200000, 45.9}, {40, 600000, 37.9}, {60, 60000, 5.9},
        {50, 1200000, 100.9}, {0, 0, 0.9},         {200, 0, 0.9},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ThinkingBudget(c.ply, c.clock), c.seconds, 1e-9) << c.ply << ' ' << c.clock;
    EXPECT_GT(ThinkingBudget(0, std::uint32_t(-5000)), 1e5)
        << "an overrun clock reads as a huge count";
}

TEST(Think, StopEndsTheSearchWithinOneCheckInterval)
{
    const std::vector<Position> game = GameFrom("startpos");
    for (long long stopAt : {1LL, 5000LL, 123457LL}) {
        CAlphaBetaBot bot;
        SetUpQuietBot(bot);
        bot.SetMaxDepth(MAX_SEARCH_DEPTH);
        bot.SetTimeLimit(1e9);
        StopAtEvaluation evaluator(bot, stopAt);
        bot.SetEvaluator(&evaluator);
        Move move;
        bot.Think(game, move);
        EXPECT_LE(evaluator.calls, stopAt + CHECK_INTERVAL) << "stop at " << stopAt;
        EXPECT_GE(evaluator.calls, stopAt);
    }
}

TEST(Think, StoppedBeforeAnyRootMoveDeliversTheAllZeroMove)
{
    const std::vector<Position> game = GameFrom("startpos");
    CAlphaBetaBot bot;
    SetUpQuietBot(bot, DEFAULT_OPTIONS &
                           ~USE_DEEPENING);  // one search at depth 9: no root move is done early
    bot.SetTimeLimit(1e9);
    StopAtEvaluation evaluator(bot, 1);
    bot.SetEvaluator(&evaluator);
    Move move = Move::BoardMove(1, 1, 1, 1);
    EXPECT_TRUE(bot.Think(game, move));
    EXPECT_EQ(move, Move::Unset());
}

TEST(Think, StopsWhenItsTimeIsSpent)
{
    const std::vector<Position> game = GameFrom("startpos");
    CAlphaBetaBot bot;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(MAX_SEARCH_DEPTH);
    bot.SetTimeLimit(0.3);
    const auto start = Clock::now();
    Move move;
    bot.Think(game, move);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(seconds, 0.3);
    EXPECT_LT(seconds, 20.0) << "the time check comes every 4096 evaluations";
    Position p = game.back();
    EXPECT_TRUE(p.IsLegal(move, 0)) << "the shallow iterations were done: " << FormatMove(move);
}

// Where drops abound, a search to the player's depth takes minutes; on its own thread it ends
// after exactly the node limit's evaluations, and without a limit at a stop from another thread
// once it is under way. Either way it delivers a move of the root: with one evaluation, the
// first root move's.
TEST(Think, TheNodeLimitAndAStopEndASearchAmongDrops)
{
    const std::vector<Position> game = GameFrom("sfen k4/5/5/5/4K b 2P2S2B2R2G 1");
    Position root = game.back();
    for (const std::int64_t nodeLimit : {1, 5000, 0}) {  // 0: stopped instead
        CAlphaBetaBot bot;
        SetUpQuietBot(bot);
        bot.SetTimeLimit(1e9);
        bot.SetNodeLimit(nodeLimit);
        Move move = Move::BoardMove(1, 1, 1, 1);
        auto worker = CWorkerThread::CreateSuspended([&bot, &game, &move] {
            bot.Think(game, move);
            return std::uint32_t(0);
        });
        bot.PrepareToThink();
        worker->Resume();
        if (nodeLimit == 0) {
            ASSERT_TRUE(WaitUntil([&] { return bot.IterationDepth() >= 5; }))
                << "the search reaches its fifth ply";
            bot.RequestStop();
        }
        ASSERT_TRUE(WaitUntil([&] { return !worker->IsActive(); }))
            << "limit " << nodeLimit << ": the search does not end";
        if (nodeLimit > 0) {
            EXPECT_EQ(bot.EvalCount(), nodeLimit);
        }
        EXPECT_TRUE(root.IsLegal(move, 0)) << nodeLimit << ": " << FormatMove(move);
    }
}

TEST(Think, RequestStopWhileIdleIsForgotten)
{
    const std::vector<Position> game = GameFrom("startpos");
    CAlphaBetaBot bot;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(5);
    bot.RequestStop();
    Move move;
    bot.Think(game, move);
    EXPECT_EQ(bot.IterationDepth(), 5) << "the search ran to its depth";
}

// A stop asked for after the thinking thread was prepared but before Think began is kept.
TEST(Think, StopBetweenPreparingAndStartingIsKept)
{
    const std::vector<Position> game = GameFrom("startpos");
    CAlphaBetaBot bot;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(MAX_SEARCH_DEPTH);
    bot.RequestStop();  // before preparing: forgotten
    bot.PrepareToThink();
    bot.RequestStop();
    Move move;
    bot.Think(game, move);
    EXPECT_LE(bot.EvalCount(), CHECK_INTERVAL);

    bot.SetMaxDepth(3);
    bot.Think(game, move);  // not prepared: clears the old request and searches
    EXPECT_EQ(bot.IterationDepth(), 3);
}

// A ponder search ends at a stop from another thread, whether it is still searching or waits
// after its deepest iteration.
TEST(Ponder, StopFromAnotherThreadEndsItInEitherPhase)
{
    const std::vector<Position> game = GameFrom("startpos");
    for (int depth : {MAX_SEARCH_DEPTH, 1}) {  // deep: stopped while searching; 1: while waiting
        CAlphaBetaBot bot;
        SetUpQuietBot(bot);
        bot.SetMaxDepth(depth);
        auto worker = StartPondering(bot, game);
        ASSERT_TRUE(WaitUntil([&] { return bot.EvalCount() > 0; }));
        if (depth == 1) {
            ASSERT_TRUE(WaitUntil([&] { return bot.IterationDepth() == 4; }));
        }
        bot.RequestStop();
        ASSERT_TRUE(WaitUntil([&] { return !worker->IsActive(); }));
        EXPECT_FALSE(bot.IsPondering());
    }
}

// What a ponder search leaves after its last iteration, copied on the pondering thread itself
// and published to the test's thread by the release of `ready`.
struct PonderResult {
    CAlphaBetaBot* bot = nullptr;
    int lastDepth = 0;
    Move bestMove;
    Move killers[KILLER_SLOTS];
    std::atomic<bool> ready{false};
    int thinkIterations = 0;  // counted on the thinking (test) thread

    void Record(int depth)
    {
        if (!bot->IsPondering()) {
            ++thinkIterations;
            return;
        }
        if (depth != lastDepth) return;
        bestMove = bot->BestMove();
        for (int k = 0; k < KILLER_SLOTS; ++k) killers[k] = bot->Killer(k);
        ready.store(true, std::memory_order_release);
    }
};

// A player pondering to depth 4 (maximum depth 3) on the position after sente's first move.
class PonderHandOver : public testing::Test {
protected:
    void SetUp() override
    {
        SetUpQuietBot(bot);
        bot.SetMaxDepth(3);
        result.bot = &bot;
        result.lastDepth = 4;
        bot.SetIterationListener([this](int depth, int) { result.Record(depth); });
        worker = StartPondering(bot, game);
        ASSERT_TRUE(WaitUntil([&] { return result.ready.load(std::memory_order_acquire); }));
    }
    // The game as Think sees it: the ponder search's game and the human's reply. The ponder
    // search keeps reading its own list, so this is a separate one.
    std::vector<Position> GameAfter(const Position& reply) const
    {
        std::vector<Position> list = game;
        list.push_back(reply);
        return list;
    }

    const std::vector<Position> game = GameFrom("startpos moves 3e2d");
    CAlphaBetaBot bot;
    PonderResult result;
    std::unique_ptr<CWorkerThread> worker;
};

// The human moves while the player ponders: Think stops the ponder search, ages the table,
// shifts the killers and, finding the root's entry exact, takes its move over without searching.
TEST_F(PonderHandOver, TakesTheExactEntryOver)
{
    // The human plays the move the ponder search rated best.
    const Move human = result.bestMove;
    Position after = game.back();
    ASSERT_TRUE(after.IsLegal(human, 0));
    after.MakeMove(human);
    const HashEntry& entry = HashSlot(after.Hash());
    ASSERT_EQ(entry.key.load(), after.Hash());
    ASSERT_EQ(entry.ply.load(), 1);
    ASSERT_EQ(entry.depth.load(), 4);
    ASSERT_EQ(entry.bound.load(), BOUND_EXACT);
    const Move entryMove = entry.move;

    Move move;
    bot.Think(GameAfter(after), move);
    EXPECT_TRUE(bot.TookOverPonderResult());
    EXPECT_EQ(move, entryMove);
    EXPECT_EQ(bot.EvalCount(), 0) << "the aged root entry settles the only iteration at once";
    EXPECT_EQ(result.thinkIterations, 1);
    EXPECT_EQ(entry.ply.load(), 0);
    EXPECT_EQ(entry.depth.load(), 3);
    for (int k = 0; k + 1 < KILLER_SLOTS; ++k)
        EXPECT_EQ(bot.Killer(k), result.killers[k + 1]) << "slot " << k;
    EXPECT_EQ(bot.Killer(KILLER_SLOTS - 1), result.killers[KILLER_SLOTS - 1]);
    EXPECT_TRUE(WaitUntil([&] { return !worker->IsActive(); }))
        << "the pondering thread ends by itself";
}

TEST_F(PonderHandOver, WithoutAnExactEntryDeepensFromOne)
{
    // A move the ponder search did not look at closely: its entry is a bound or missing.
    Position after = game.back();
    Move m;
    MoveCursor cursor;
    Move human;
    while (after.NextMove(m, cursor, 0)) {
        Position child = after;
        child.MakeMove(m);
        const HashEntry& e = HashSlot(child.Hash());
        if (e.key.load() != child.Hash() || e.bound.load() != BOUND_EXACT) human = m;
    }
    ASSERT_FALSE(human == Move::Unset());
    after.MakeMove(human);
    Move move;
    bot.Think(GameAfter(after), move);
    EXPECT_FALSE(bot.TookOverPonderResult());
    EXPECT_EQ(result.thinkIterations, 2) << "depths 1 and 3";
    EXPECT_TRUE(after.IsLegal(move, 0));
    EXPECT_TRUE(WaitUntil([&] { return !worker->IsActive(); }));
}

// Think started before the pondering thread has even run still waits for it and takes over.
TEST(Ponder, ThinkRightAfterStartingThePonderSearch)
{
    const std::vector<Position> game = GameFrom("startpos");
    CAlphaBetaBot bot;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(3);
    auto worker = StartPondering(bot, game);
    Position after = game.back();
    Play(after, "3e2d");
    std::vector<Position> thinkGame = game;
    thinkGame.push_back(after);
    Move move;
    bot.Think(thinkGame, move);
    EXPECT_TRUE(after.IsLegal(move, 0));
    EXPECT_TRUE(WaitUntil([&] { return !worker->IsActive(); }));
}

TEST(Snapshot, BeforeAnySearchLeavesTheRecordAsItIs)
{
    CAlphaBetaBot bot;
    SearchSnapshot s;
    s.depth = 77;
    bot.TakeSnapshot(s);
    EXPECT_EQ(s.depth, 77);
}

// After a search the record holds the tables' maps (age and bound of each entry), the search's
// figures, its positions and its tree.
TEST(Snapshot, RecordsTheLastSearch)
{
    CAlphaBetaBot bot;
    SearchSnapshot s;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(5);
    const std::vector<Position> game = GameFrom("startpos moves 3e2d 3a4b");
    Move move;
    bot.Think(game, move);
    hashTable[0].key = 1;
    hashTable[0].depth = 5;
    hashTable[0].bound = BOUND_EXACT;
    hashTable[1].key = 2;
    hashTable[1].depth = 3;
    hashTable[1].bound = BOUND_UPPER;
    hashTable[2].key = 0;
    quiescenceTable[0].key = 3;
    quiescenceTable[0].bound = BOUND_LOWER;
    quiescenceTable[1].key = 0;
    bot.TakeSnapshot(s);
    EXPECT_EQ(s.depth, 5);
    EXPECT_EQ(s.hashMap[0], 0x81);
    EXPECT_EQ(s.hashMap[1], 0xA2);
    EXPECT_EQ(s.hashMap[2], 0);
    EXPECT_EQ(s.quiescenceMap[0], 0x80);
    EXPECT_EQ(s.quiescenceMap[1], 0);
    EXPECT_EQ(s.bestMove, move);
    EXPECT_EQ(s.evalCount, bot.EvalCount());
    EXPECT_EQ(s.rootPosition.Hash(), game.back().Hash());
    EXPECT_EQ(s.staticValue, BoardEvaluator().Evaluate(game.back()) * game.back().SideSign());
    EXPECT_GT(s.currentPosition.History().size(), game.back().History().size())
        << "the published position carries the searched line";
    EXPECT_TRUE(s.tree.done);
    EXPECT_FALSE(s.tree.children.empty());
}

TEST(Snapshot, EvaluationRateIsPerMillisecondOrZeroWithoutTime)
{
    EXPECT_EQ(EvalsPerMs(5000000, 2000), 2500);
    EXPECT_EQ(EvalsPerMs(5000000, 0), 0);
}

// Every snapshot taken while a real search runs on another thread is a consistent copy: its root
// is the game's, the position it shows lies on a line of legal moves from that root, the tree has
// at most one child per root move, and the evaluation count never goes back. The thread-sanitizer
// build runs the same reads against the search's writes.
TEST(Snapshot, TakenWhileASearchRunsIsConsistent)
{
    const std::vector<Position> game = GameFrom("startpos");
    Position root = game.back();
    const std::size_t rootMoves = SplitWords(MovesOf(root)).size();
    CAlphaBetaBot bot;
    SetUpQuietBot(bot);
    bot.SetMaxDepth(MAX_SEARCH_DEPTH);
    auto worker = StartPondering(bot, game);
    // The searched position is first published at the first check, after CHECK_INTERVAL evaluations.
    ASSERT_TRUE(WaitUntil([&] { return bot.EvalCount() > CHECK_INTERVAL; }));
    SearchSnapshot s;
    std::int64_t lastCount = 0;
    for (int i = 0; i < 40; ++i) {
        bot.TakeSnapshot(s);
        EXPECT_EQ(s.rootPosition.Hash(), root.Hash());
        EXPECT_GE(s.evalCount, lastCount);
        lastCount = s.evalCount;
        EXPECT_LE(s.tree.children.size(), rootMoves);
        Position replay = root;
        for (const HistoryEntry& step : s.currentPosition.History()) {
            if (step.move.IsNone()) {
                replay.MakeNullMove();
                continue;
            }
            ASSERT_TRUE(replay.IsLegal(step.move, 0))
                << FormatMove(step.move) << " in " << ToSfen(replay);
            replay.MakeMove(step.move);
        }
        EXPECT_EQ(replay.Hash(), s.currentPosition.Hash())
            << "the shown position is the line's end";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bot.RequestStop();
    ASSERT_TRUE(WaitUntil([&] { return !worker->IsActive(); }));
    EXPECT_GT(lastCount, 0);
}
