#include "engine/strong/time_plan.h"

#include <algorithm>

namespace strong {

namespace {

constexpr std::int64_t NO_LIMIT_MS = 24LL * 3600 * 1000;
// The answer, the pipes and the opponent's bookkeeping; never more than a fifth of the time.
constexpr std::int64_t MARGIN_MS = 120;
constexpr std::int64_t MIN_MS = 5;

// A fixed time a move has no clock behind it to draw on when the answer runs late, but it also
// asks for nothing but the one answer: a tenth, at most 50 ms, is room enough.
constexpr std::int64_t MOVETIME_MARGIN_MS = 50;

std::int64_t Margin(std::int64_t available) { return std::min(MARGIN_MS, available / 5); }

}  // namespace

SearchLimits PlanTime(const ClockState& clock)
{
    SearchLimits limits;
    if (clock.movetimeMs >= 0) {
        const std::int64_t margin = std::min(MOVETIME_MARGIN_MS, clock.movetimeMs / 10);
        const std::int64_t t = std::max(MIN_MS, clock.movetimeMs - margin);
        limits.softMs = 2 * t;  // all of it: every iteration that fits is started
        limits.hardMs = t;
        return limits;
    }
    if (clock.remainingMs < 0) {
        limits.softMs = limits.hardMs = NO_LIMIT_MS;
        return limits;
    }
    const std::int64_t remaining = clock.remainingMs;
    // Minishogi games are short: plan for about 20 more moves early, fewer later, never below 8.
    const std::int64_t movesToGo = std::max<std::int64_t>(8, 22 - clock.gamePly / 6);
    const std::int64_t share = remaining / movesToGo;
    if (clock.byoyomiMs > 0) {
        const std::int64_t available = remaining + clock.byoyomiMs;
        const std::int64_t hard =
            std::max(MIN_MS, std::min(available - Margin(available),
                                      remaining / 3 + clock.byoyomiMs - Margin(clock.byoyomiMs)));
        limits.hardMs = hard;
        // Byoyomi left unused is lost: in byoyomi alone, the whole period is the aim.
        limits.softMs =
            remaining < clock.byoyomiMs ? 2 * hard : std::min(hard, share + clock.byoyomiMs);
        return limits;
    }
    const std::int64_t hard = std::max(
        MIN_MS, std::min(remaining - Margin(remaining), remaining / 4 + clock.incrementMs));
    limits.hardMs = hard;
    limits.softMs = std::min(hard, share + clock.incrementMs * 3 / 4);
    return limits;
}

}  // namespace strong
