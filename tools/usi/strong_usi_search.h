#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "engine/strong/strong_bot.h"
#include "tools/usi/usi_output.h"
#include "tools/usi/usi_search.h"

// Runs the strong player for the protocol reader. One searching thread at a time: "go" starts
// it, "go ponder" starts it untimed on the position after the expected reply, ponderhit starts
// the clock of that same search, and stop ends it. The searching thread writes the info lines
// and exactly one bestmove for each go. The public operations run on the reader thread.
class CStrongUsiSearch {
public:
    explicit CStrongUsiSearch(CUsiOutput& output);
    ~CStrongUsiSearch();
    CStrongUsiSearch(const CStrongUsiSearch&) = delete;
    CStrongUsiSearch& operator=(const CStrongUsiSearch&) = delete;

    void Go(SearchOrder order);
    bool PonderHit();
    void Stop();
    bool IsPondering() const { return pondering; }
    void WarmUp() {}
    void NewGame();
    // 1..TranspositionTable::MAX_MEGABYTES MiB; takes effect at once when no search runs, else with the next go.
    void SetHashMegabytes(int megabytes);
    // The network that evaluates, null for the fitted evaluation; at once when no search runs,
    // else with the next go.
    void SetNetwork(std::shared_ptr<const strong::nnue::Network> chosen);

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    void Report(const strong::IterationReport& report);
    void Join();

    CUsiOutput& output;
    CStrongBot bot;
    // Written by the reader thread before the searching thread starts, read by that thread.
    SearchOrder order;
    Clock::time_point start;
    int hashMegabytes = 16;
    std::shared_ptr<const strong::nnue::Network> network;
    bool pondering = false;  // the reader thread's own
    std::thread searching;
};
