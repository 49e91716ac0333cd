#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "engine/strong/strong_bot.h"
#include "rules/notation.h"
#include "tests/engine/strong/self_play.h"
#include "tests/support/positions.h"

// The strong player with several searching threads, and with several best lines (MultiPV).

using namespace strong;

namespace {

// Whether the line is a line of legal moves from the position.
bool IsLegalLine(const Position& position, const std::vector<SMove>& line)
{
    Position p = position;
    for (SMove m : line) {
        if (!IsSound(p, ToRulesMove(m))) return false;
        p.MakeMove(ToRulesMove(m));
    }
    return true;
}

}  // namespace

// Two threads against two threads: every move legal, mates still found, values within bounds.
// Run under the thread sanitizer, this is the test of the shared table and the helpers.
TEST(StrongThreads, TwoThreadsPlayLegallyAgainstThemselves)
{
    CStrongBot bot;
    bot.SetThreads(2);
    ASSERT_EQ(bot.Threads(), 2);
    bot.SetMaxDepth(6);
    PlayAgainstItself(bot, GameFrom("startpos moves 3e2d 2a2b"), 40, [&](const Position& p) {
        EXPECT_LE(std::abs(bot.LastValue()), MATE_VALUE) << ToSfen(p);
    });

    CStrongBot mating;
    mating.SetThreads(2);
    mating.SetMaxDepth(6);
    Move move;
    // One thread alone proves the mate at depth 3, which leaves the helper's different move
    // orders three more iterations to agree. The shortest mate is three plies; a helper's line may
    // reach the shared table first with a longer one, which still mates: a mate for the mover, in
    // an odd number of plies.
    mating.Think(GameFrom("sfen 4k/5/5/5/K4 b 2GS 1"), move);
    const int matePlies = MATE_VALUE - mating.LastValue();
    EXPECT_GT(mating.LastValue(), MATE_BOUND) << FormatMove(move);
    EXPECT_GE(matePlies, 3) << FormatMove(move);
    EXPECT_EQ(matePlies % 2, 1) << FormatMove(move);
    EXPECT_GT(mating.Nodes(), 0);
}

// A search without limits on two threads ends at a stop request, with a legal move; waits on
// the search's own reports, never on the clock.
TEST(StrongThreads, AnInfiniteSearchOnTwoThreadsEndsAtTheStop)
{
    CStrongBot bot;
    bot.SetThreads(2);
    std::mutex lock;
    std::condition_variable reported;
    int deepest = 0;
    bot.SetIterationListener([&](const IterationReport& report) {
        std::lock_guard<std::mutex> guard(lock);
        deepest = std::max(deepest, report.depth);
        reported.notify_all();
    });
    bot.PrepareSearch(true);
    const std::vector<Position> game = GameFrom("startpos moves 3e2d 2a2b 2d2c");
    Move move;
    auto done = std::async(std::launch::async, [&] { bot.Think(game, move); });
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(reported.wait_for(guard, std::chrono::minutes(2), [&] { return deepest >= 4; }))
            << "no iteration of depth 4";
    }
    bot.RequestStop();
    ASSERT_EQ(done.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    EXPECT_TRUE(IsSound(game.back(), move)) << FormatMove(move);
}

// With MultiPV each iteration reports its best moves, each once, best first, each with a legal
// line; never more lines than the position has moves.
TEST(StrongMultiPv, ReportsTheBestMovesOfEachIteration)
{
    struct Case {
        const char* position;
        int lines;     // MultiPV set
        int expected;  // lines reported at each depth
    } cases[] = {
        {"startpos", 3, 3},
        {"sfen 4k/5/5/5/K3R b G 1", 4, 4},
        // Gote's king is in check from the rook and has two squares: two lines only.
        {"sfen 4k/5/5/5/K3R w - 1", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const std::vector<Position> game = GameFrom(c.position);
        CStrongBot bot;
        bot.SetMultiPv(c.lines);
        bot.SetMaxDepth(5);
        std::map<int, std::vector<IterationReport>> byDepth;
        bot.SetIterationListener(
            [&](const IterationReport& report) { byDepth[report.depth].push_back(report); });
        Move move;
        bot.Think(game, move);
        ASSERT_FALSE(byDepth.empty());
        for (const auto& [depth, reports] : byDepth) {
            ASSERT_EQ(int(reports.size()), c.expected) << "depth " << depth;
            std::set<SMove> firsts;
            for (std::size_t k = 0; k < reports.size(); ++k) {
                EXPECT_EQ(reports[k].line, int(k) + 1);
                ASSERT_FALSE(reports[k].pv.empty());
                firsts.insert(reports[k].pv[0]);
                EXPECT_TRUE(IsLegalLine(game.back(), reports[k].pv)) << "depth " << depth;
                if (k > 0) {
                    EXPECT_LE(reports[k].value, reports[k - 1].value);
                }
            }
            EXPECT_EQ(int(firsts.size()), c.expected) << "each line begins with its own move";
        }
        // The move played is the first line's of the last iteration.
        EXPECT_EQ(FromRulesMove(move), byDepth.rbegin()->second[0].pv[0]);
    }
}
