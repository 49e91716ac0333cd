#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/strong/movepick.h"
#include "engine/strong/nnue/eval.h"
#include "engine/strong/search_params.h"
#include "engine/strong/strong_eval.h"
#include "engine/strong/strong_position.h"
#include "engine/strong/strong_tt.h"
#include "engine/strong/time_plan.h"

namespace strong {

constexpr int MAX_DEPTH = 64;
// A win or loss by the repetition rule, less the plies to it: beyond every evaluation, short of
// the mate values.
constexpr int REPETITION_VALUE = MATE_BOUND - 1;

// What one completed iteration found, for the protocol's progress lines.
struct IterationReport {
    int depth = 0;
    int selDepth = 0;
    int value = 0;  // centipawns from the root's side to move, or a mate value (see MATE_BOUND)
    std::int64_t nodes = 0;
    std::int64_t milliseconds = 0;
    std::vector<SMove> pv;
    int line = 1;  // with MultiPV: the line's rank among the iteration's best moves, from 1
    // An iteration cut off after this line's move beat every root move searched before it: the
    // value is a lower bound.
    bool lowerBound = false;
};

// The limits of one search, in milliseconds on a clock that starts at Search's call or at the
// last StartClock. An infinite search (pondering, "go infinite") ignores the times until the
// controller clears it.
struct SearchLimits {
    std::int64_t softMs = 0;  // no new iteration begins past it, as planned
    // The least the search may bring the soft limit down to once its answer is settled; it may
    // raise it up to the hard limit while the answer is not (see IterationTimer).
    std::int64_t leastMs = 0;
    std::int64_t hardMs = 0;  // the iteration in progress is cut off
    int maxDepth = MAX_DEPTH;
    std::int64_t maxNodes = 0;  // the main searcher's nodes at which it stops; 0: no limit
};

// Principal variation search with iterative deepening on one thread. The stop flag, the
// infinite flag and the clock's start may be changed from the controller's thread. Several
// searchers may search the same root at once through one table: the main one (helperIndex 0)
// starts the table's new search and reports; the helpers leave out depths of their own.
class Searcher {
public:
    explicit Searcher(TranspositionTable& sharedTable) : table(sharedTable) {}

    // Set while no search runs. multiPv: the main searcher's number of best root moves searched
    // and reported with their values at each depth (1 for the best move alone).
    int helperIndex = 0;
    int multiPv = 1;

    // Searches the position's legal moves; NO_MOVE when there is none. The position is left as
    // it was.
    SMove Search(SPosition& position, const SearchLimits& limits);

    std::atomic<bool> stop{false};
    std::atomic<bool> infinite{false};
    // A cut-off tighter than hardMs, counted on the same clock: after a ponder hit the iteration
    // in progress ends where a search started at the hit would have begun its last one.
    std::atomic<std::int64_t> cutMs{INT64_MAX};
    // Restarts the clock (a ponder hit: the search goes on, timed from now).
    void StartClock() { startNs.store(NowNs(), std::memory_order_relaxed); }
    std::function<void(const IterationReport&)> onIteration;

    std::int64_t Nodes() const { return nodes.load(std::memory_order_relaxed); }
    // The second move of the last reported line, the reply the search expects.
    SMove ExpectedReply() const { return expectedReply; }
    int LastValue() const { return lastValue; }
    // The depth of the last iteration the search completed, 0 before the first.
    int CompletedDepth() const { return completedDepth; }
    void ClearHistory();
    // The network that evaluates, or null for the fitted evaluation; set while no search runs.
    void SetNetwork(const nnue::Network* chosen);

private:
    int SearchNode(int alpha, int beta, int depth, int ply, bool cutNode, bool nullAllowed);
    // atHorizon: entered from the main search, not from a move of the quiescence search itself.
    int Quiesce(int alpha, int beta, int ply, bool atHorizon);
    // ProbCut's look: the good captures whose exchange alone could reach probBeta, each searched
    // by the capture search and, if it holds, four plies shallower than the node. The value of
    // the first that holds probBeta (kept in the table as a lower bound), or -INFINITE_VALUE.
    int ProbCut(int probBeta, int depth, int ply, bool cutNode, int eval);
    bool SearchRootLine(int depth, int guess, int& result);
    // After an iteration cut off by the limits: its best line so far, when it has one with
    // another move than the completed iterations' best (answer), becomes the answer.
    void TakeCutOffLine(int depth, SMove& answer);
    // The report of a root line at the depth, with the search's progress so far.
    IterationReport ReportOf(int depth, int value, const std::vector<SMove>& line) const;
    bool IsExcludedAtRoot(SMove move) const;
    bool SkipsDepth(int depth) const;
    int StaticValue();
    bool RepetitionValue(int ply, int& value) const;
    void CheckLimits();
    static std::int64_t NowNs();
    std::int64_t ElapsedMs() const;

    TranspositionTable& table;
    const nnue::Network* network = nullptr;
    // The network's latest values by position key, this searcher's own: the same position comes
    // again and again in a search (its quiescence searches above all), and a value found here
    // saves both the accumulator's update and the layers. Emptied with a new network.
    struct CachedValue {
        std::uint64_t key = 0;
        int value = 0;
    };
    static constexpr std::size_t VALUE_CACHE_SIZE = 1 << 14;
    std::unique_ptr<CachedValue[]> valueCache{new CachedValue[VALUE_CACHE_SIZE]};
    nnue::AccumulatorStack accumulators;
    SPosition* pos = nullptr;
    SearchLimits limits;
    IterationTimer timer;
    std::atomic<std::int64_t> startNs{0};
    std::atomic<std::int64_t> nodes{0};
    std::int64_t localNodes = 0;
    bool aborted = false;
    int selDepth = 0;
    int lastValue = 0;
    int completedDepth = 0;
    SMove expectedReply = NO_MOVE;

    MoveHistories histories;
    SMove pv[MAX_PLY + 2][MAX_PLY + 2] = {};
    int pvLength[MAX_PLY + 2] = {};
    int staticEvals[MAX_PLY + 2] = {};
    SMove skippedMoves[MAX_PLY + 2] = {};  // the move a singular test leaves out at each ply

    // One of the best root moves with its value and line, while iterating.
    struct RootLine {
        int value = 0;
        std::vector<SMove> pv;
    };
    // The root's best line so far in the iteration running, and its value when found.
    std::vector<SMove> iterationPv;
    int iterationValue = 0;
    int rootRaisedValue = 0;         // the value of the latest root move that raised alpha
    SMove excluded[MAX_MOVES] = {};  // the root moves of the lines searched before at this depth
    int excludedCount = 0;
};

}  // namespace strong
