#include "engine/strong/time_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/strong/strong_search.h"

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
        limits.softMs = limits.leastMs = limits.hardMs = MovetimeCut(clock.movetimeMs);
        return limits;
    }
    if (clock.remainingMs < 0) {
        limits.softMs = limits.leastMs = limits.hardMs = NO_LIMIT_MS;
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
        // With main time left, a move shorter than the byoyomi wastes it too, only later: the
        // main time lasts longer, and fewer moves are played on byoyomi.
        limits.leastMs = std::min(hard, Cut(clock.byoyomiMs));
        limits.softMs =
            remaining < clock.byoyomiMs
                ? hard
                : std::max(limits.leastMs, SoftOf(std::min(hard, share + clock.byoyomiMs)));
        return limits;
    }
    const std::int64_t hard = Cut(std::min(remaining, remaining / 4 + clock.incrementMs));
    limits.hardMs = hard;
    limits.softMs = SoftOf(std::min(hard, share + clock.incrementMs * 3 / 4));
    limits.leastMs = limits.softMs / 2;
    return limits;
}

namespace {

// How the iterations stretch the soft limit. A value that falls by FALL_SCALE centipawns below
// the previous move's doubles the time, within the bounds; a best move that changed in the
// iteration just completed adds CHANGE_WEIGHT, one that changed an iteration earlier half of
// that; a move that has stood through SETTLED_ITERATIONS iterations takes SETTLED_SHARE.
constexpr double FALL_SCALE = 200;
constexpr double MIN_FALL_FACTOR = 0.8, MAX_FALL_FACTOR = 1.6;
constexpr double CHANGE_WEIGHT = 1.2, MAX_CHANGE_FACTOR = 2.2;
constexpr int SETTLED_ITERATIONS = 8;
constexpr double SETTLED_SHARE = 0.7;
constexpr double MIN_FACTOR = 0.5, MAX_FACTOR = 2.5;

bool IsMateValue(int value) { return std::abs(value) >= MATE_BOUND; }

}  // namespace

std::int64_t ShortestSoftMs(std::int64_t soft, std::int64_t least, std::int64_t hard)
{
    return std::clamp(std::int64_t(double(soft) * MIN_FACTOR), std::min(least, soft),
                      std::max(hard, soft));
}

void IterationTimer::Start(std::int64_t soft, std::int64_t least, std::int64_t hard)
{
    if (iterations > 0) {
        previousMoveValue = lastValue;
        hasPreviousMove = true;
    }
    plannedMs = softMs = soft;
    leastMs = std::min(least, soft);
    hardMs = std::max(hard, soft);
    iterations = 0;
    best = NO_MOVE;
    bestSinceDepth = 0;
    bestChanges = 0;
}

void IterationTimer::Completed(int depth, SMove move, int value)
{
    const int previousIterationValue = iterations > 0 ? lastValue : value;
    bestChanges /= 2;
    if (move != best) {
        if (iterations > 0) bestChanges += 1;
        best = move;
        bestSinceDepth = depth;
    }
    ++iterations;
    lastValue = value;

    double fall = 1;
    if (!IsMateValue(value) && !IsMateValue(previousIterationValue)) {
        // The fall since the previous move counts twice as much as the last iteration's.
        const bool sinceMove = hasPreviousMove && !IsMateValue(previousMoveValue);
        const double drop =
            sinceMove ? (2.0 * (previousMoveValue - value) + (previousIterationValue - value)) / 3
                      : double(previousIterationValue - value);
        fall = std::clamp(1 + drop / FALL_SCALE, MIN_FALL_FACTOR, MAX_FALL_FACTOR);
    }
    const double instability = std::min(1 + CHANGE_WEIGHT * bestChanges, MAX_CHANGE_FACTOR);
    const double settled = depth - bestSinceDepth + 1 >= SETTLED_ITERATIONS ? SETTLED_SHARE : 1;
    const double factor = std::clamp(fall * instability * settled, MIN_FACTOR, MAX_FACTOR);
    softMs = std::clamp(std::int64_t(double(plannedMs) * factor), leastMs, hardMs);
}

}  // namespace strong
