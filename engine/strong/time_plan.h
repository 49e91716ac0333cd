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

// What a move may take under the clock: an aim and a hard cut-off that keeps a margin for the
// answer's round trip. Without any clock the limits are a day (the caller searches to a depth).
SearchLimits PlanTime(const ClockState& clock);

}  // namespace strong
