#pragma once

#include <cstdint>

#include "engine/strong/strong_move.h"

namespace strong {

struct SearchLimits;

// The clock as the controller knows it for the side to move, in milliseconds; a negative
// remainingMs or movetimeMs means "not given".
struct ClockState {
    std::int64_t remainingMs = -1;
    std::int64_t incrementMs = 0;
    std::int64_t byoyomiMs = 0;
    std::int64_t movetimeMs = -1;
    int gamePly = 0;
};

// What a move may take under the clock: a soft limit past which no new iteration begins, the
// least the search may bring it down to, and a hard cut-off that keeps a margin for the answer's
// round trip. At a fixed time a move all three are that time less the round trip; without any
// clock they are a day (the caller searches to a depth).
SearchLimits PlanTime(const ClockState& clock);

// The shortest soft limit an IterationTimer started with these limits may come down to.
std::int64_t ShortestSoftMs(std::int64_t softMs, std::int64_t leastMs, std::int64_t hardMs);

// How long a search goes on, judged after each completed iteration by how settled its answer is:
// the soft limit stretches while the best move changes and while the value falls below the
// previous move's and the previous iteration's, and shrinks once one move has stood through many
// iterations; it never passes the hard limit nor falls below the least the plan allows. The
// searching thread's own; it remembers the value of its previous search until the next game.
class IterationTimer {
public:
    void NewGame() { hasPreviousMove = false; }
    // At the start of a search, with its planned limits.
    void Start(std::int64_t softMs, std::int64_t leastMs, std::int64_t hardMs);
    // After each completed iteration: its depth, its best move and that move's value.
    void Completed(int depth, SMove best, int value);
    bool AllowsNewIteration(std::int64_t elapsedMs) const { return elapsedMs < softMs; }
    // The soft limit as the iterations so far have stretched or shrunk it.
    std::int64_t SoftMs() const { return softMs; }

private:
    std::int64_t plannedMs = 0, leastMs = 0, hardMs = 0, softMs = 0;
    int iterations = 0;
    SMove best = NO_MOVE;
    int bestSinceDepth = 0;  // the first depth of the run of iterations with this best move
    double bestChanges = 0;  // changes of the best move, each halved by every later iteration
    int lastValue = 0;       // the last completed iteration's
    bool hasPreviousMove = false;
    int previousMoveValue = 0;  // the last value of the previous search in this game
};

}  // namespace strong
