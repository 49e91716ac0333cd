#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/bot.h"
#include "engine/strong/strong_search.h"
#include "engine/strong/strong_tt.h"
#include "rules/position.h"

// The strong computer player of the engine program: its own legal move generation, principal
// variation search and evaluation made for this board. Think runs on one searching thread, which
// with more than one thread set starts helper threads for its search and ends them before it
// returns; PrepareSearch, PonderHit and RequestStop run on the controller's thread.
class CStrongBot : public CBot {
public:
    static constexpr int MAX_THREADS = 64;
    static constexpr int MAX_MULTI_PV = 16;

    CStrongBot();
    CStrongBot(const CStrongBot&) = delete;
    CStrongBot& operator=(const CStrongBot&) = delete;

    // While no search runs.
    void SetHashMegabytes(int megabytes);
    void SetLimits(const strong::SearchLimits& limits) { searchLimits = limits; }
    void SetTimeLimit(double seconds);
    void SetMaxDepth(int depth);
    // The threads that search each position together (lazy SMP: they share the table), 1 to
    // MAX_THREADS. With one the search is exactly the single-threaded one.
    void SetThreads(int count);
    int Threads() const { return int(helpers.size()) + 1; }
    // The number of best moves searched and reported with their values, 1 to MAX_MULTI_PV.
    void SetMultiPv(int count);
    void NewGame();
    // The network that evaluates, or null for the fitted evaluation.
    void SetNetwork(std::shared_ptr<const strong::nnue::Network> chosen);
    void SetIterationListener(std::function<void(const strong::IterationReport&)> listener);

    // On the controller's thread before the searching thread starts: clears earlier stop
    // requests and sets whether the search is a ponder (or infinite) one, which answers only
    // after a stop or a ponder hit.
    void PrepareSearch(bool infinite);
    // The expected reply came: the search keeps what it found and is timed from now, by the
    // normal budget: no new iteration after the soft limit, and the iteration in progress cut off
    // a fifth before the earliest point a search without pondering may stop at (its soft limit
    // as far as a settled answer shortens it), so that the answer comes sooner than without
    // pondering, never later.
    void PonderHit();
    // Takes the table's memory now, so that the next search does not pay for it.
    void AllocateTable() { table.Allocate(); }
    void RequestStop() { searcher.stop.store(true, std::memory_order_relaxed); }

    // Searches the last position of the game and writes the chosen move (Move::NoMove() when
    // the side to move has no legal move or no king). Without PrepareSearch it searches under
    // the limits set, not pondering.
    bool Think(const std::vector<Position>& positions, Move& move) override;

    // The reply the last search expects, Move::NoMove() when it has none.
    Move ExpectedReply() const;
    // The nodes of the last (or running) search, over all its threads.
    std::int64_t Nodes() const;
    // The value of the answer, from the side to move.
    int LastValue() const { return answering->LastValue(); }

private:
    // A helper thread's searcher and its own copy of the board.
    struct Helper {
        explicit Helper(strong::TranspositionTable& table) : searcher(table) {}
        strong::Searcher searcher;
        strong::SPosition position;
        std::thread thread;
        strong::SMove best = strong::NO_MOVE;  // its answer, once the thread has ended
    };
    strong::SMove SearchWithHelpers();

    strong::TranspositionTable table;
    strong::Searcher searcher;
    std::vector<std::unique_ptr<Helper>> helpers;
    // The searcher whose answer the last search gave: the main one, or a helper that completed
    // a deeper iteration with a better value. The searching thread's own.
    const strong::Searcher* answering = &searcher;
    strong::SearchLimits searchLimits;
    strong::SPosition position;
    std::shared_ptr<const strong::nnue::Network> network;
    std::atomic<bool> prepared{false};
    std::function<void(const strong::IterationReport&)> listener;
};

namespace strong {

// Builds the strong board from the game: the first position kept, then each move after it (the
// latest moves only, when the game is longer than the board's stack leaves room for). Falls back
// to the last position alone when a move of the game is not one the strong board accepts (an
// edited position's history); false when the strong board declines that position too.
bool SetFromGame(SPosition& position, const std::vector<Position>& game);

}  // namespace strong
