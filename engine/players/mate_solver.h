#pragma once

#include <chrono>
#include <thread>
#include <vector>

#include "engine/players/search_report.h"
#include "engine/strong/mate_search.h"
#include "rules/position.h"

// Answers "go mate": the strong player's mate search on a thread of its own, which reports each
// depth and exactly one mate answer for each go mate: the mating line, no mate when no sequence
// of checks mates, a timeout when the time ran out or a stop came first. Either player answers go
// mate with it. The public operations run on the reader thread.
class MateSolver {
public:
    explicit MateSolver(CSearchListener& listener);
    ~MateSolver();
    MateSolver(const MateSolver&) = delete;
    MateSolver& operator=(const MateSolver&) = delete;

    // Ends an earlier mate search, then searches the game's last position for timeMs (0: until
    // stopped).
    void Go(std::vector<Position> game, std::int64_t timeMs);
    // Ends the running mate search; its go mate is answered by then.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    CSearchListener& listener;
    strong::MateSearcher searcher;
    // Written by the reader thread before the searching thread starts, read by that thread.
    std::vector<Position> game;
    std::int64_t deadlineNs = 0;
    Clock::time_point start;
    std::thread searching;
};
