/*
 * Puts a time control into words and keeps both sides' clocks. GoTimes and AllowedMs only read the
 * times that Charge lowers, so a move has to be charged before the next go is written.
 */
#include "tools/match/match_clock.h"

#include <algorithm>

std::string TimeControlText(const TimeControl& tc)
{
    if (tc.moveTimeMs > 0) return "movetime " + std::to_string(tc.moveTimeMs) + " ms";
    std::string text = "main " + std::to_string(tc.mainMs) + " ms";
    if (tc.byoyomiMs > 0) text += " + byoyomi " + std::to_string(tc.byoyomiMs) + " ms";
    if (tc.incrementMs > 0) text += " + increment " + std::to_string(tc.incrementMs) + " ms";
    return text;
}

std::string MatchClock::GoTimes(int side) const
{
    if (moveTimeMs[side] > 0) return "movetime " + std::to_string(moveTimeMs[side]);
    const std::string times =
        "btime " + std::to_string(leftMs[0]) + " wtime " + std::to_string(leftMs[1]);
    if (tc.byoyomiMs > 0) return times + " byoyomi " + std::to_string(tc.byoyomiMs);
    if (tc.incrementMs > 0)
        return times + " binc " + std::to_string(tc.incrementMs) + " winc " +
               std::to_string(tc.incrementMs);
    return times;
}

std::int64_t MatchClock::AllowedMs(int side) const
{
    // Byoyomi is granted afresh on each move: 300 ms left with 1000 ms byoyomi allows 1300 ms.
    return moveTimeMs[side] > 0 ? moveTimeMs[side] : leftMs[side] + tc.byoyomiMs;
}

void MatchClock::Charge(int side, std::int64_t usedMs)
{
    if (tc.moveTimeMs > 0) return;
    // Clamping comes before the increment: 300 ms left, 450 ms used and a 500 ms increment leave
    // 500 ms, not 350.
    leftMs[side] = std::max<std::int64_t>(0, leftMs[side] - usedMs) + tc.incrementMs;
}
