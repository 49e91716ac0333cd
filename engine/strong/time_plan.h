#pragma once

#include <cstdint>

#include "engine/strong/strong_search.h"

namespace strong {

// The clock as the controller knows it for the side to move, in milliseconds; a negative
// remainingMs or movetimeMs means "not given".
struct ClockState {
    std::int64_t remainingMs = -1;
    std::int64_t incrementMs = 0;
    std::int64_t byoyomiMs = 0;
    std::int64_t movetimeMs = -1;
    int gamePly = 0;
};

// What a move may take under the clock: a soft limit past which no new iteration begins and a
// hard cut-off that keeps a margin for the answer's round trip. At a fixed time a move both are
// that time less the round trip; without any clock they are a day (the caller searches to a
// depth).
SearchLimits PlanTime(const ClockState& clock);

}  // namespace strong
