#include <algorithm>

#include "engine/alpha_beta_bot.h"
#include "engine/transposition.h"
#include "platform/clock.h"

// The drivers: Think deepens under the time limit and delivers a move; Ponder deepens without a
// limit until stopped and leaves its tables and killers to the next Think. A search is ended by
// throwing from EvaluateLeaf; the drivers catch whatever leaves the deepening loop and finish
// normally.

namespace {

// The abort that unwinds a search back to its driver.
constexpr int SEARCH_ABORT = 0;

}  // namespace

int CAlphaBetaBot::EvaluateLeaf(const Position& position)
{
    // The node limit is exact, so that it also holds below one check interval.
    if (nodeLimit > 0 && evalCount >= nodeLimit && !pondering.load(std::memory_order_relaxed))
        throw SEARCH_ABORT;
    ++nodeCount;
    if (nodeCount % CHECK_INTERVAL == 0) {
        if (stopRequested) throw SEARCH_ABORT;
        if (!pondering.load(std::memory_order_relaxed)) {
            const double elapsed = ElapsedMilliseconds(startTime, MillisecondClock()) * 0.001;
            if (elapsed > timeLimit) throw SEARCH_ABORT;
        }
        std::lock_guard<std::mutex> lock(currentLock);
        currentPosition = position;
    }
    evalCount = evalCount + 1;
    return evaluator->Evaluate(position);
}

// Empties the tables and killers for a search that takes nothing over.
void CAlphaBetaBot::ForgetEarlierSearches()
{
    iterationDepth = 0;
    if (useHashTable) ClearTables();
    if (useKiller) EmptyKillers();
}

// Zeroes the counters and results, and takes what the search needs from the game at its start:
// the hashes for the repetition filter and its bit set, and the root for the snapshot. The
// caller's list is not read afterwards.
void CAlphaBetaBot::BeginSearch(const std::vector<Position>& positions)
{
    nodeCount = 0;
    evalCount = 0;
    inProbe = false;
    bestMove = Move::Unset();
    currentMove = Move::Unset();
    gameHashes.clear();
    for (const Position& p : positions) gameHashes.push_back(p.Hash());
    RebuildSeenPositions(gameHashes);
    std::lock_guard<std::mutex> lock(currentLock);
    rootPosition = positions.back();
    hasRoot = true;
}

void CAlphaBetaBot::CompleteIteration(int depth, int value)
{
    if (iterationListener) iterationListener(depth, value);
}

bool CAlphaBetaBot::Think(const std::vector<Position>& positions, Move& move)
{
    const std::uint32_t thinkStart = MillisecondClock();
    startTime = thinkStart;

    if (pondering.load(std::memory_order_acquire)) {
        // Hand-over: stop the ponder search and take its tables and killers over, one ply on.
        // The ponder search owns nodeCount and may still write startTime until it has ended.
        stopRequested = true;
        while (pondering.load(std::memory_order_acquire)) SleepOneMillisecond();
        startTime = thinkStart;
        iterationDepth = iterationDepth - 1;
        stopRequested = false;
        if (useHashTable) AgeHashTable();
        if (useKiller) ShiftKillers();
    } else {
        stopRequested = false;
        ForgetEarlierSearches();
    }
    // A stop asked for after the thinking thread was prepared, before this search began.
    if (thinkPrepared.exchange(false, std::memory_order_acquire) &&
        stopRequests.load(std::memory_order_relaxed) != stopRequestsWhenPrepared)
        stopRequested = true;
    BeginSearch(positions);

    Position root = positions.back();
    int value = 0;
    tookOver = false;
    try {
        if (useDeepening) {
            int start = 1;
            const HashEntry& rootEntry = HashSlot(root.Hash());
            if (useHashTable && iterationDepth >= 1 && HoldsPosition(rootEntry.key, root.Hash()) &&
                rootEntry.bound == BOUND_EXACT) {
                Trace("!\n");
                tookOver = true;
                bestMove = rootEntry.move.load();
                start = std::min<int>(iterationDepth, maxDepth);
            }
            for (int d = start; d <= maxDepth; d += 2) {
                iterationDepth = d;
                ResetTree();
                value = Search(root, 0, d, WINDOW_LOW, WINDOW_HIGH, &searchTree);
                CompleteIteration(d, value);
            }
        } else {
            iterationDepth = maxDepth;
            ResetTree();
            value = Search(root, 0, maxDepth, WINDOW_LOW, WINDOW_HIGH, &searchTree);
            CompleteIteration(maxDepth, value);
        }
    } catch (...) {
        // Time over, a stop request, or a failure to grow a history: deliver what was found.
    }
    WriteSummary(value);
    move = bestMove;
    return true;
}

void CAlphaBetaBot::Ponder(const std::vector<Position>& positions)
{
    pondering.store(true, std::memory_order_relaxed);
    startTime = MillisecondClock();
    ForgetEarlierSearches();
    BeginSearch(positions);

    Position root = positions.back();
    int value = 0;
    try {
        for (int d = 2;; d += 2) {
            iterationDepth = d;
            if (d > maxDepth + 1) {
                while (!stopRequested) SleepOneMillisecond();
                break;
            }
            ResetTree();
            value = Search(root, 0, d, WINDOW_LOW, WINDOW_HIGH, &searchTree);
            CompleteIteration(d, value);
        }
    } catch (...) {
        // Stopped: the next Think takes over whatever the tables hold.
    }
    WriteSummary(value);
    pondering.store(false, std::memory_order_release);
}

void CAlphaBetaBot::WriteSummary(int value) const
{
    if (!diagnostics) return;
    const double seconds = ElapsedMilliseconds(startTime, MillisecondClock()) * 0.001;
    std::fprintf(diagnostics, "思考時間：%.3f　盤面評価回数：%lld　評価値：%d\n", seconds,
                 static_cast<long long>(evalCount.load()), value);
    std::fflush(diagnostics);
}
