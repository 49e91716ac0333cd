/*
 * Sets up the player's options and the state that its searches hand to each other: stop requests,
 * killers and the search tree.
 */
#include "engine/alpha_beta_bot.h"

#include <algorithm>

CAlphaBetaBot::CAlphaBetaBot()
{
    for (Move& k : killers) k = Move::NoMove();
}

void CAlphaBetaBot::SetOptions(int options)
{
    // For example, 0x6F leaves only the null move and hash window techniques off.
    useAlphaBeta = options & USE_ALPHA_BETA;
    useHashTable = options & USE_HASH_TABLE;
    useDeepening = options & USE_DEEPENING;
    useKiller = options & USE_KILLER;
    useNullMove = options & USE_NULL_MOVE;
    useQuiescence = options & USE_QUIESCENCE;
    usePvs = options & USE_PVS;
    useHashWindow = options & USE_HASH_WINDOW;
    // These three overwrite earlier choices, so the evaluator, depth and time setters must be
    // called after SetOptions.
    evaluator = &BoardEvaluator();
    maxDepth = DEFAULT_SEARCH_DEPTH;
    timeLimit = 30.0;
}

void CAlphaBetaBot::SetMaxDepth(int depth) { maxDepth = std::clamp(depth, 1, MAX_SEARCH_DEPTH); }

void CAlphaBetaBot::PrepareToThink()
{
    // Stored before the release below, so a Think that sees the flag also sees this count.
    stopRequestsWhenPrepared = stopRequests.load(std::memory_order_relaxed);
    thinkPrepared.store(true, std::memory_order_release);
}

void CAlphaBetaBot::PrepareToPonder()
{
    stopRequested = false;
    pondering.store(true, std::memory_order_release);
}

void CAlphaBetaBot::EmptyKillers()
{
    for (Move& k : killers) k.toX = -1;
}

void CAlphaBetaBot::ShiftKillers()
{
    // Slot 1 moves to slot 0 and so on; the last slot keeps its move.
    for (int k = 0; k + 1 < KILLER_SLOTS; ++k) killers[k] = killers[k + 1];
}

void CAlphaBetaBot::ResetTree()
{
    std::lock_guard<std::mutex> lock(treeLock);
    searchTree = SearchTreeNode{};
}

void CAlphaBetaBot::Trace(const char* format, int a, int b) const
{
    if (!diagnostics) return;
    std::fprintf(diagnostics, format, a, b);
    std::fflush(diagnostics);
}
