#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/bot.h"
#include "engine/relaxed_atomic.h"
#include "engine/search_tree.h"
#include "engine/snapshot.h"
#include "rules/evaluator.h"
#include "rules/position.h"

// Negamax windows: the root is searched with (WINDOW_LOW, WINDOW_HIGH) and every node starts its
// best value at WINDOW_LOW.
constexpr int WINDOW_LOW = -1879048192;  // 0x90000000
constexpr int WINDOW_HIGH = 1879048192;  // 0x70000000
constexpr int HASH_WINDOW_MARGIN = 5000000;
constexpr int CHECK_INTERVAL = 4096;  // evaluations between stop and time checks
constexpr int KILLER_SLOTS = 64;
// The deepest iteration the player accepts. With at most 25 captures in a quiescence line, plies
// stay below the 64 killer slots.
constexpr int MAX_SEARCH_DEPTH = 30;
// The deepest iteration SetOptions sets: the player's depth wherever none is chosen.
constexpr int DEFAULT_SEARCH_DEPTH = 9;

// The option bits of SetOptions: each turns one technique of the search on.
enum BotOption : int {
    USE_ALPHA_BETA = 1 << 0,
    USE_HASH_TABLE = 1 << 1,
    USE_DEEPENING = 1 << 2,
    USE_KILLER = 1 << 3,
    USE_NULL_MOVE = 1 << 4,
    USE_QUIESCENCE = 1 << 5,
    USE_PVS = 1 << 6,
    USE_HASH_WINDOW = 1 << 7,
};
constexpr int DEFAULT_OPTIONS = 0x6F;

// The alpha-beta computer player. Think runs on the thinking thread, Ponder on the pondering
// thread (they overlap only while Think stops a ponder search), TakeSnapshot and RequestStop on
// the controller's thread. Fields the controller's thread reads while a search runs are relaxed
// atomics; currentPosition, the root copy and searchTree are guarded by currentLock and treeLock,
// never held together. The transposition tables are process-wide (engine/transposition.h).
class CAlphaBetaBot : public CBot {
public:
    CAlphaBetaBot();
    ~CAlphaBetaBot() = default;
    CAlphaBetaBot(const CAlphaBetaBot&) = delete;
    CAlphaBetaBot& operator=(const CAlphaBetaBot&) = delete;

    // Copies option bits 0..7 into the flags; also sets the board evaluator, DEFAULT_SEARCH_DEPTH
    // and a time limit of 30 s.
    void SetOptions(int options);
    void SetTimeLimit(double seconds) { timeLimit = seconds; }
    // Think ends once it has made this many evaluations; 0 for no limit (the default).
    void SetNodeLimit(std::int64_t evaluations) { nodeLimit = evaluations; }
    // Replaces the leaf evaluator SetOptions chose (it must outlive every search).
    void SetEvaluator(const CEvaluator* leafEvaluator) { evaluator = leafEvaluator; }
    // Clamped to 1..MAX_SEARCH_DEPTH.
    void SetMaxDepth(int depth);
    int MaxDepth() const { return maxDepth; }
    // Where the trace, "!" and summary lines go; null for nowhere. Standard output by default.
    void SetDiagnostics(std::FILE* stream) { diagnostics = stream; }
    // The search that runs, if any, ends at its next check.
    void RequestStop()
    {
        stopRequests.fetch_add(1, std::memory_order_relaxed);
        stopRequested = true;
    }

    // Searches the last position of the game under the time limit and delivers the best root
    // move found. The list is read at the start only; it is not kept.
    bool Think(const std::vector<Position>& positions, Move& move) override;

    // Called on the thread that starts a thinking thread, before that thread runs. Think clears
    // stop requests made while no search ran; after this call, a request made before Think has
    // begun is kept and ends the search at its first check, instead of being lost.
    void PrepareToThink();

    // Called on the thread that starts a pondering thread, before that thread runs: marks a
    // ponder search as under way and clears any earlier stop request, so that a Think started
    // before the pondering thread gets going still waits for it, and a stop requested after this
    // call is never lost.
    void PrepareToPonder();
    // Searches the last position with no time limit until stopped; Think takes its tables and
    // killers over.
    void Ponder(const std::vector<Position>& positions);

    void TakeSnapshot(SearchSnapshot& snapshot) const;

    // Read-outs for the programs and tests that drive the player.
    int IterationDepth() const { return iterationDepth; }
    Move BestMove() const { return bestMove; }
    // The root move being searched (the last one tried once the search has ended).
    Move CurrentMove() const { return currentMove; }
    int BestValue() const { return bestValue; }
    std::int64_t EvalCount() const { return evalCount; }
    bool IsPondering() const { return pondering.load(std::memory_order_acquire); }
    Move Killer(int ply) const { return killers[ply]; }
    // Whether the last Think began from the ponder search's exact root entry (the "!" take-over).
    bool TookOverPonderResult() const { return tookOver; }
    // Called on the searching thread after every completed iteration (depth, value); for the
    // command-line tool and the USI engine.
    using IterationListener = std::function<void(int depth, int value)>;
    void SetIterationListener(IterationListener listener)
    {
        iterationListener = std::move(listener);
    }

private:
    int Search(Position& position, int ply, int depth, int alpha, int beta, SearchTreeNode* node);
    int Quiesce(Position& position, int ply, int alpha, int beta);
    int EvaluateLeaf(const Position& position);
    void ForgetEarlierSearches();
    void BeginSearch(const std::vector<Position>& positions);
    bool IsInGame(std::uint64_t hash) const;
    void ResetTree();
    void EmptyKillers();
    void ShiftKillers();
    void CompleteIteration(int depth, int value);
    void WriteSummary(int value) const;
    void Trace(const char* format, int a = 0, int b = 0) const;

    const CEvaluator* evaluator = nullptr;
    int maxDepth = 0;
    double timeLimit = 0.0;
    std::int64_t nodeLimit = 0;
    bool useAlphaBeta = false;
    bool useHashTable = false;
    bool useDeepening = false;
    bool useKiller = false;
    bool useNullMove = false;
    bool useQuiescence = false;
    bool usePvs = false;
    bool useHashWindow = false;
    // Written by Ponder (release when it ends), polled by Think (acquire): the hand-over of the
    // tables and killers from the pondering thread to the thinking thread.
    std::atomic<bool> pondering{false};
    RelaxedAtomic<int> iterationDepth{0};
    RelaxedAtomic<Move> bestMove{Move::Unset()};
    RelaxedAtomic<int> bestValue{0};
    Move killers[KILLER_SLOTS];
    bool inProbe = false;
    bool tookOver = false;
    RelaxedAtomic<std::uint32_t> startTime{0};
    // Evaluations since the search started, modulo 2^32 (so a long ponder never overflows it);
    // a multiple of 4096 triggers the checks.
    std::uint32_t nodeCount = 0;
    // The game's hashes, oldest first, for the root repetition filter; the search thread's own.
    std::vector<std::uint64_t> gameHashes;
    RelaxedAtomic<bool> stopRequested{false};
    // Counts RequestStop calls, so that Think can tell a stop asked for since PrepareToThink.
    std::atomic<unsigned> stopRequests{0};
    std::atomic<bool> thinkPrepared{false};
    unsigned stopRequestsWhenPrepared = 0;  // written before the thinking thread starts
    mutable std::mutex currentLock;         // guards currentPosition, rootPosition and hasRoot
    Position currentPosition;
    Position rootPosition;
    bool hasRoot = false;
    RelaxedAtomic<std::int64_t> evalCount{0};
    RelaxedAtomic<Move> currentMove{Move::Unset()};
    mutable std::mutex treeLock;  // guards the child arrays of searchTree
    SearchTreeNode searchTree;
    std::FILE* diagnostics = stdout;
    IterationListener iterationListener;
};
