#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The limits of one "go" command as the GUI sent them. Times are milliseconds, already clamped
// to 0..MAX_CLOCK_MS (a clock that has run below zero counts as 0).
struct GoCommand {
    std::optional<std::int64_t> remaining[2];  // btime (sente), wtime (gote)
    std::int64_t increment[2] = {0, 0};    // binc, winc: Fischer increments, added after the move
    std::int64_t byoyomi = 0;              // time each move may take once the main time is spent
    std::optional<std::int64_t> movetime;  // exactly this long
    // What an answer at movetime must leave for its way to a GUI that forfeits on the exact time
    // (XBoard's st); 0 where the time may be used to nearly its end (USI's go movetime).
    std::int64_t movetimeMarginMs = 0;
    int depth = 0;            // deepest iteration; 0 means the MaxDepth option
    std::int64_t nodes = 0;   // the node limit; 0 for none
    bool infinite = false;    // search until stop, answer only then
    bool ponder = false;      // search until ponderhit or stop
    bool mate = false;        // "go mate": the search for a mate by checks
    std::int64_t mateMs = 0;  // its time; 0 for "go mate infinite"
};

constexpr std::int64_t MAX_CLOCK_MS = 0x7FFFFFFF;
// What a move's search leaves to the rest of the round trip: the search's own last clock check
// (every 4096 evaluations), the answer, the pipes and the GUI's own bookkeeping. Never more than
// a quarter of the time at hand.
constexpr std::int64_t SAFETY_MARGIN_MS = 300;
// The shortest time limit a search is given, whatever the clock says.
constexpr std::int64_t MIN_LIMIT_MS = 10;
// In a game without byoyomi a move takes at most this share of the main time (plus the
// increment), so the 0.9 s the budget formula always grants cannot drain a short clock.
constexpr int MAIN_TIME_SHARE = 8;
