#include "engine/strong/time_plan.h"

#include <algorithm>

namespace strong {

namespace {

constexpr std::int64_t NO_LIMIT_MS = 24LL * 3600 * 1000;
constexpr std::int64_t MIN_MS = 5;

// What a move may take is cut short by a margin for what happens around the search: the answer,
// the pipes, the opponent's bookkeeping and, on a busy machine, the time the process waits for a
// processor, which grows with the length of the wait (on a machine loaded six times over, a
// search at 2 s a move was seen to answer 100 ms after its cut-off). A fixed part and a tenth of
// the time, never more than a fifth of it nor more than a second.
std::int64_t Margin(std::int64_t ms)
{
    return std::min({ms / 5, 20 + ms / 10, std::int64_t(1000)});
}

// The cut-off for a move that may take allowed milliseconds.
std::int64_t Cut(std::int64_t allowed) { return std::max(MIN_MS, allowed - Margin(allowed)); }

// A fixed time a move is a length to search, not a limit a controller forfeits on (that is what
// the clock and byoyomi are for): the search takes nearly all of it, as the other engines do,
// and keeps only the answer's round trip.
std::int64_t MovetimeCut(std::int64_t movetime)
{
    return std::max(MIN_MS, movetime - std::min(movetime / 5, 10 + movetime / 100));
}

// An iteration takes about as long as all the ones before it together, so one begun past half
// of what the move should take would end past it.
std::int64_t SoftOf(std::int64_t aim) { return (aim + 1) / 2; }

}  // namespace

SearchLimits PlanTime(const ClockState& clock)
{
    SearchLimits limits;
    if (clock.movetimeMs >= 0) {
        limits.softMs = limits.hardMs = MovetimeCut(clock.movetimeMs);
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
        const std::int64_t hard = Cut(remaining / 3 + clock.byoyomiMs);
        limits.hardMs = hard;
        // Byoyomi left unused is lost: in byoyomi alone, an iteration may begin until the cut-off.
        limits.softMs =
            remaining < clock.byoyomiMs ? hard : SoftOf(std::min(hard, share + clock.byoyomiMs));
        return limits;
    }
    const std::int64_t hard = Cut(std::min(remaining, remaining / 4 + clock.incrementMs));
    limits.hardMs = hard;
    limits.softMs = SoftOf(std::min(hard, share + clock.incrementMs * 3 / 4));
    return limits;
}

}  // namespace strong
