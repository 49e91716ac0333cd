#pragma once

#include <cstdint>
#include <string>

// The time control of both sides: a fixed time per move, or main time followed by byoyomi per
// move, or main time with a Fischer increment added after each move.
struct TimeControl {
    std::int64_t moveTimeMs = 0;  // when set, every go is "go movetime" and the clocks are unused
    std::int64_t mainMs = 0;
    std::int64_t byoyomiMs = 0;
    std::int64_t incrementMs = 0;
};

// "movetime 200 ms", or "main 60000 ms" with " + byoyomi 1000 ms" or " + increment 500 ms".
std::string TimeControlText(const TimeControl& tc);

// The referee's clocks of one game of a match, both sides' under a time control: what a go tells
// the engines, what a side may use on its move, and the time each move takes off its side's
// clock. The game's thread uses it.
class MatchClock {
public:
    explicit MatchClock(const TimeControl& control)
        : tc(control),
          moveTimeMs{control.moveTimeMs, control.moveTimeMs},
          leftMs{control.mainMs, control.mainMs}
    {
    }
    // Under a fixed time per move, sente's and gote's own times in place of the control's where
    // they are set (time odds); 0 keeps the control's.
    MatchClock(const TimeControl& control, std::int64_t senteMoveTimeMs,
               std::int64_t goteMoveTimeMs)
        : MatchClock(control)
    {
        if (control.moveTimeMs > 0 && senteMoveTimeMs > 0) moveTimeMs[0] = senteMoveTimeMs;
        if (control.moveTimeMs > 0 && goteMoveTimeMs > 0) moveTimeMs[1] = goteMoveTimeMs;
    }

    // The times of side's go, after "go " or "go ponder ": "movetime MS", or both clocks with
    // the byoyomi or the increments.
    std::string GoTimes(int side) const;
    // What side may use on its move before any margin: the fixed time, or its clock and byoyomi.
    std::int64_t AllowedMs(int side) const;
    // Takes a move's time off side's clock, which does not go below zero, then adds the
    // increment. A fixed time per move keeps no clock.
    void Charge(int side, std::int64_t usedMs);

private:
    TimeControl tc;
    std::int64_t moveTimeMs[2];  // each side's fixed time per move; 0 without one
    std::int64_t leftMs[2];      // sente's and gote's main time left
};
