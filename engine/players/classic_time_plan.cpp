/*
 * Turns the limits of a go into one search time in seconds, trying no limit first, then a fixed
 * move time, then the clock, where the smallest of several caps wins and MIN_LIMIT_MS is the
 * floor.
 */
#include "engine/players/classic_time_plan.h"

#include <algorithm>
#include <limits>

#include "engine/time_budget.h"

namespace {

// From 1200 ms up this is the full 300 ms; below that the quarter is smaller, so 400 ms keeps back
// 100.
std::int64_t Margin(std::int64_t available) { return std::min(SAFETY_MARGIN_MS, available / 4); }

}  // namespace

double TimeLimitSeconds(const GoCommand& go, int side, int ply)
{
    constexpr double NONE = std::numeric_limits<double>::infinity();
    if (go.infinite || go.ponder) return NONE;
    if (go.movetime)
        return double(std::max(MIN_LIMIT_MS, *go.movetime - std::max(Margin(*go.movetime),
                                                                     go.movetimeMarginMs))) *
               0.001;

    const int other = side ^ 1;
    const std::int64_t increment = go.increment[side];
    if (!go.remaining[side] && !go.remaining[other] && go.byoyomi == 0 && increment == 0)
        return NONE;

    const std::int64_t remaining = go.remaining[side].value_or(0);
    const double budgetMs = ThinkingBudget(std::max(ply, 0), std::uint32_t(remaining)) * 1000.0;
    double limitMs;
    if (go.byoyomi > 0) {
        const std::int64_t available = remaining + go.byoyomi;
        // With no main time and 10000 ms of byoyomi, the second term wins: 10000 - 300 = 9700 ms.
        limitMs = std::min(budgetMs + double(go.byoyomi), double(available - Margin(available)));
    } else {
        // The increment arrives only after the move: the clock allows the main time alone.
        limitMs = std::min({budgetMs + double(increment), double(remaining - Margin(remaining)),
                            double(remaining / MAIN_TIME_SHARE + increment)});
    }
    return std::max(limitMs, double(MIN_LIMIT_MS)) * 0.001;
}
