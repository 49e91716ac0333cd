#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/bot.h"
#include "engine/snapshot.h"
#include "engine/strong/strong_search.h"
#include "engine/strong/strong_tt.h"
#include "rules/position.h"

// The strong computer player of the engine program: its own legal move generation, principal
// variation search and evaluation made for this board. Think runs on one searching thread;
// PrepareSearch, PonderHit, RequestStop and TakeSnapshot on the controller's thread.
class CStrongBot : public CBot {
public:
    CStrongBot();
    CStrongBot(const CStrongBot&) = delete;
    CStrongBot& operator=(const CStrongBot&) = delete;

    // While no search runs.
    void SetHashMegabytes(int megabytes);
    void SetLimits(const strong::SearchLimits& limits) { searchLimits = limits; }
    void SetTimeLimit(double seconds);
    void SetMaxDepth(int depth);
    void NewGame();
    // The network that evaluates, or null for the fitted evaluation.
    void SetNetwork(std::shared_ptr<const strong::nnue::Network> chosen);
    void SetIterationListener(std::function<void(const strong::IterationReport&)> listener);

    // On the controller's thread before the searching thread starts: clears earlier stop
    // requests and sets whether the search is a ponder (or infinite) one, which answers only
    // after a stop or a ponder hit.
    void PrepareSearch(bool infinite);
    void PonderHit();
    void RequestStop() { searcher.stop.store(true, std::memory_order_relaxed); }

    // Searches the last position of the game and writes the chosen move (Move::NoMove() when
    // the side to move has no legal move or no king). Without PrepareSearch it searches under
    // the limits set, not pondering.
    bool Think(const std::vector<Position>& positions, Move& move) override;

    // The reply the last search expects, Move::NoMove() when it has none.
    Move ExpectedReply() const;
    std::int64_t Nodes() const { return searcher.Nodes(); }
    int LastValue() const { return searcher.LastValue(); }
    void TakeSnapshot(SearchSnapshot& snapshot) const;

private:
    strong::TranspositionTable table;
    strong::Searcher searcher;
    strong::SearchLimits searchLimits;
    strong::SPosition position;
    std::shared_ptr<const strong::nnue::Network> network;
    std::atomic<bool> prepared{false};
    std::function<void(const strong::IterationReport&)> listener;
    mutable std::mutex reportLock;  // guards the fields below, read by TakeSnapshot
    Position root;
    strong::IterationReport lastReport;
};
