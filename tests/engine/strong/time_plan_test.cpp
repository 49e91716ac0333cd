#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/strong/strong_search.h"
#include "engine/strong/time_plan.h"

using namespace strong;

namespace {

// Two moves the timer tells apart; which moves they are does not matter to it.
constexpr SMove FIRST = MakeBoardMove(20, 15);
constexpr SMove SECOND = MakeBoardMove(21, 16);

struct Iteration {
    SMove best;
    int value;
};

// The soft limit after a search of depths 1, 2, ... with these answers, under the plan.
std::int64_t SoftAfter(const SearchLimits& plan, const std::vector<Iteration>& iterations,
                       int previousMoveValue)
{
    IterationTimer timer;
    timer.Start(plan.softMs, plan.leastMs, plan.hardMs);  // the previous move's search
    timer.Completed(1, FIRST, previousMoveValue);
    timer.Start(plan.softMs, plan.leastMs, plan.hardMs);
    int depth = 0;
    for (const Iteration& i : iterations) timer.Completed(++depth, i.best, i.value);
    return timer.SoftMs();
}

std::vector<Iteration> Steady(int count, int value)
{
    return std::vector<Iteration>(std::size_t(count), Iteration{FIRST, value});
}

}  // namespace

// The time plan keeps inside the clock: byoyomi alone is used whole less the margin, a main time
// is shared out, and the cut-off never passes what the clock allows.
TEST(StrongTimePlan, StaysInsideTheClock)
{
    struct Case {
        ClockState clock;
        std::int64_t maxHard;
    } cases[] = {
        {{.remainingMs = 0, .byoyomiMs = 1000, .gamePly = 10}, 1000},      // byoyomi only
        {{.remainingMs = 60000}, 60000 / 4},                               // sudden death
        {{.remainingMs = 3000, .incrementMs = 100, .gamePly = 40}, 3000},  // increment
        {{.movetimeMs = 500}, 500},                                        // movetime
        {{.remainingMs = 20}, 20},                                         // almost out of time
    };
    for (const Case& c : cases) {
        const SearchLimits limits = PlanTime(c.clock);
        EXPECT_GT(limits.hardMs, 0);
        EXPECT_LE(limits.hardMs, c.maxHard);
        EXPECT_LE(limits.leastMs, limits.softMs);
        EXPECT_LE(limits.softMs, limits.hardMs);
    }
    const auto byoyomi = [](std::int64_t ms) {
        return PlanTime({.remainingMs = 0, .byoyomiMs = ms, .gamePly = 10}).hardMs;
    };
    const auto movetime = [](std::int64_t ms) { return PlanTime({.movetimeMs = ms}).hardMs; };
    EXPECT_GE(byoyomi(1000), 850);
    EXPECT_EQ(movetime(200), 188);
    EXPECT_EQ(movetime(1000), 980);
    // The margin grows with the time a move may take, on a fixed time and on a clock alike.
    EXPECT_GT(2000 - movetime(2000), 1000 - movetime(1000));
    EXPECT_GT(2000 - byoyomi(2000), 1000 - byoyomi(1000));
}

// Whatever the clock, the increment and the length of the game, a player whose every move takes
// its whole hard limit (the longest any search can take) still has time left after each move:
// no move plans past what is left. (Without an increment the clock shrinks with every move, and
// below a few milliseconds it cannot be shared out any further.)
TEST(StrongTimePlan, AClockWithIncrementNeverPlansPastWhatIsLeft)
{
    for (const std::int64_t start : {100, 1000, 5000, 60000, 600000})
        for (const std::int64_t increment : {0, 10, 100, 1000, 5000}) {
            std::int64_t remaining = start;
            for (int ply = 0; ply < 600 && (increment > 0 || remaining >= 20); ply += 2) {
                const SearchLimits limits =
                    PlanTime({.remainingMs = remaining, .incrementMs = increment, .gamePly = ply});
                ASSERT_LT(limits.hardMs, remaining)
                    << start << " ms + " << increment << " ms, ply " << ply;
                ASSERT_LE(limits.softMs, limits.hardMs);
                remaining += increment - limits.hardMs;
            }
        }
}

// A move on byoyomi, or on main time with byoyomi behind it, never stops short of the byoyomi
// less the answer's margin, however settled its answer: time saved there is lost.
TEST(StrongTimePlan, ByoyomiIsNeverWasted)
{
    for (const std::int64_t byoyomi : {100, 1000, 3000})
        for (const std::int64_t remaining : {0, 50, 2000, 60000, 600000})
            for (const int ply : {0, 30, 120}) {
                const SearchLimits plan =
                    PlanTime({.remainingMs = remaining, .byoyomiMs = byoyomi, .gamePly = ply});
                const std::string where = std::to_string(remaining) + " ms + byoyomi " +
                                          std::to_string(byoyomi) + " ms, ply " +
                                          std::to_string(ply);
                EXPECT_GE(plan.leastMs, byoyomi * 4 / 5) << where;
                EXPECT_LE(plan.hardMs, remaining + byoyomi) << where;
                // One move through twenty iterations, its value rising: the most settled answer.
                std::vector<Iteration> settled;
                for (int i = 0; i < 20; ++i) settled.push_back({FIRST, 10 * i});
                EXPECT_GE(SoftAfter(plan, settled, 0), plan.leastMs) << where;
            }
}

// How the answer's course moves the soft limit of a move on a clock: a falling value and a
// changing best move lengthen it, but never past the hard limit; a settled one shortens it; a
// fixed time a move is left as it is.
TEST(StrongTimePlan, TheSearchsCourseMovesTheSoftLimitWithinTheHardOne)
{
    const SearchLimits clock = PlanTime({.remainingMs = 60000, .incrementMs = 1000, .gamePly = 20});
    ASSERT_LT(clock.softMs, clock.hardMs);
    const std::int64_t steady = SoftAfter(clock, Steady(5, 50), 50);
    EXPECT_EQ(steady, clock.softMs) << "a steady search of a few iterations keeps to the plan";

    std::vector<Iteration> falling;
    for (int i = 0; i < 5; ++i) falling.push_back({FIRST, 50 - 40 * i});
    const std::int64_t fallen = SoftAfter(clock, falling, 50);
    EXPECT_GT(fallen, steady) << "a falling value lengthens the move";
    EXPECT_LE(fallen, clock.hardMs);
    std::vector<Iteration> collapsing = falling;
    for (int i = 0; i < 5; ++i) collapsing.push_back({i % 2 ? FIRST : SECOND, -3000 * i});
    const std::int64_t collapsed = SoftAfter(clock, collapsing, 50);
    EXPECT_GT(collapsed, fallen) << "a collapse while the move changes lengthens it more";
    EXPECT_LE(collapsed, clock.hardMs);
    const SearchLimits shortClock =
        PlanTime({.remainingMs = 1000, .byoyomiMs = 1000, .gamePly = 40});
    EXPECT_EQ(SoftAfter(shortClock, collapsing, 50), shortClock.hardMs)
        << "where the hard limit is near, the collapse takes the move to it, not past it";

    std::vector<Iteration> changing = Steady(4, 50);
    changing.push_back({SECOND, 50});
    EXPECT_GT(SoftAfter(clock, changing, 50), steady) << "a new best move lengthens the move";

    const std::int64_t settled = SoftAfter(clock, Steady(12, 50), 50);
    EXPECT_LT(settled, steady) << "a move that stands out shortens it";
    EXPECT_GE(settled, clock.leastMs);
    EXPECT_GE(settled, ShortestSoftMs(clock.softMs, clock.leastMs, clock.hardMs))
        << "a ponder hit, cut a fifth before the shortest soft limit, answers sooner";

    const SearchLimits fixed = PlanTime({.movetimeMs = 1000});
    EXPECT_EQ(SoftAfter(fixed, collapsing, 50), fixed.softMs);
    EXPECT_EQ(SoftAfter(fixed, Steady(12, 50), 50), fixed.softMs);
    EXPECT_EQ(ShortestSoftMs(fixed.softMs, fixed.leastMs, fixed.hardMs), fixed.softMs);
}
