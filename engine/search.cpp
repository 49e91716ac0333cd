#include <algorithm>

#include "engine/alpha_beta_bot.h"
#include "engine/transposition.h"

// The two recursive searches. Values are negamax, from the side to move at the node. Both run on
// the one thread of the driver that called them, make and take back moves in place on the
// driver's copy of the position, and let the abort raised by EvaluateLeaf pass through.

int CAlphaBetaBot::Search(Position& p, int ply, int depth, int alpha, int beta,
                          SearchTreeNode* node)
{
    const std::uint64_t nodeHash = p.Hash();

    // Table probe. The located entry is remembered for the hash move, the value
    // window and the store after the loop, even when it does not match.
    HashEntry* entry = nullptr;
    if (useHashTable) {
        entry = &HashSlot(nodeHash);
        if (HoldsPosition(entry->key, nodeHash) && entry->ply == std::uint8_t(ply) &&
            entry->depth == std::uint8_t(depth)) {
            const int value = entry->value;
            if (ApplyBound(entry->bound, value, alpha, beta)) return value;
        }
    }

    // Horizon, also wherever a king has been captured.
    if (ply == depth || p.Winner() != 0) {
        const int value =
            useQuiescence ? Quiesce(p, ply, alpha, beta) : EvaluateLeaf(p) * p.SideSign();
        if (useHashTable) {
            StoreResult(*entry, nodeHash, value, ply, depth, BoundOf(value, alpha, beta));
            Move stored = entry->move;
            stored.toX = -1;  // no best move; the other bytes are left as they were
            entry->move = stored;
        }
        return value;
    }

    // Null move. The opponent's best one-ply reply still leaves us at or above beta.
    if (useNullMove && !inProbe && depth - ply >= 2) {
        p.MakeNullMove();
        inProbe = true;
        const int v = -Search(p, ply + 1, ply + 2, -beta, 1 - beta, nullptr);
        p.UnmakeMove();
        inProbe = false;
        if (v >= beta) return beta;
    }

    // The node's own state for the move loop.
    const int alpha0 = alpha;
    int best = WINDOW_LOW;
    Move nodeBest = Move::NoMove();  // stays "no move" when the node has no move at all
    MoveCursor cursor;
    int hashTried = 0, killerTried = 0;
    Move hashMove = Move::NoMove();

    for (int i = 0;; ++i) {
        // Move choice: the hash move, then the killer, then the enumerator without those two.
        Move m;
        if (useDeepening && i == 0 && entry && HoldsPosition(entry->key, nodeHash)) {
            const Move stored = entry->move;
            if (!stored.IsNone()) {
                hashMove = m = stored;
                hashTried = 1;
            }
        }
        if (useKiller && i == hashTried) {
            m = killers[ply];
            if (p.IsLegal(m, 0) && !(hashTried && m == hashMove)) killerTried = 1;
        }
        if (i >= hashTried + killerTried) {
            if (!p.NextMove(m, cursor, 0)) break;
            if (killerTried && m == killers[ply] && !p.NextMove(m, cursor, 0)) break;
            if (hashTried && m == hashMove && !p.NextMove(m, cursor, 0)) break;
        }

        // Tree record and trace.
        SearchTreeNode* child = nullptr;
        if (node && ply <= 2) {
            {
                std::lock_guard<std::mutex> lock(treeLock);
                if (node->children.size() < std::size_t(i) + 1)
                    node->children.resize(std::size_t(i) + 1);
            }
            child = &node->children[std::size_t(i)];
        }
        if (i == 0) nodeBest = m;
        if (ply == 0) {
            Trace("depth = %d, %d    \r", depth, i);
            currentMove = m;
        }

        // Make the move; the child's probe reads its table slot next.
        p.MakeMove(m);
        PrefetchSlot(&HashSlot(p.Hash()));

        // Root repetition filter: at the root, a move back into a position of the game is not searched.
        if (ply == 0 && !pondering.load(std::memory_order_relaxed) && IsSeen(p.Hash()) &&
            IsInGame(p.Hash())) {
            p.UnmakeMove();
            continue;
        }

        // Value of the move: a null-window probe for every move after the first, then
        // the full search, within the table value's window where one is known.
        int v = 0;
        int lower = alpha;
        bool fullSearch = true;
        if (usePvs && !inProbe && i >= 1) {
            inProbe = true;
            v = -Search(p, ply + 1, depth, -alpha - 1, -alpha, child);
            inProbe = false;
            if (alpha < v && v < beta)
                lower = v;
            else
                fullSearch = false;
        }
        if (fullSearch) {
            if (useHashWindow && entry && HoldsPosition(entry->key, nodeHash) && depth - ply >= 6) {
                const int t = entry->value;
                int lo = std::max(lower, t - HASH_WINDOW_MARGIN);
                int hi = std::min(beta, t + HASH_WINDOW_MARGIN);
                if (t - HASH_WINDOW_MARGIN >= beta) hi = lo + 1;
                if (t + HASH_WINDOW_MARGIN <= lower) lo = hi - 1;
                v = -Search(p, ply + 1, depth, -hi, -lo, child);
                if (v <= lo && v > lower) v = -Search(p, ply + 1, depth, -v, -lower, child);
                if (v >= hi && v < beta) v = -Search(p, ply + 1, depth, -beta, -v, child);
            } else {
                v = -Search(p, ply + 1, depth, -beta, -lower, child);
            }
        }

        // Take the move back, keep the best value (published at once at the root) and
        // cut off when it reaches beta.
        p.UnmakeMove();
        if (v > best) {
            best = v;
            nodeBest = m;
            if (ply == 0) {
                bestMove = m;
                bestValue = v;
            }
        }
        if (useAlphaBeta) {
            alpha = std::max(alpha, best);
            if (alpha >= beta) break;
        }
    }

    if (node) {
        node->done = true;
        node->value = best;
    }
    if (ply == 0 && depth == maxDepth) Trace("\n");
    if (useHashTable) {
        // An exact entry of the same position and depth is not replaced by a bound.
        const bool keepExact = HoldsPosition(entry->key, nodeHash) &&
                               entry->depth == std::uint8_t(depth) && entry->bound == BOUND_EXACT &&
                               !(alpha0 < best && best < beta);
        if (!keepExact) {
            StoreResult(*entry, nodeHash, best, ply, depth, BoundOf(best, alpha0, beta));
            if (useDeepening) entry->move = nodeBest;
        }
    }
    if (useKiller) killers[ply] = nodeBest;
    return best;
}

int CAlphaBetaBot::Quiesce(Position& p, int ply, int alpha, int beta)
{
    const std::uint64_t nodeHash = p.Hash();
    QuiescenceEntry* entry = nullptr;
    if (useHashTable) {
        entry = &QuiescenceSlot(nodeHash);
        if (HoldsPosition(entry->key, nodeHash)) {
            const int value = entry->value;
            if (ApplyBound(entry->bound, value, alpha, beta)) return value;
        }
    }

    const int stand = EvaluateLeaf(p) * p.SideSign();
    if (p.Winner() != 0) return stand;
    if (stand >= beta) return beta;
    if (stand > alpha) alpha = stand;
    int best = alpha;
    const int alpha0 = best;
    Move nodeBest = Move::NoMove();  // stays "no move" when no capture beats standing pat
    MoveCursor cursor;
    int killerTried = 0;

    for (int i = 0;; ++i) {
        Move m;
        if (useKiller && i == 0 && p.IsLegal(killers[ply], CAPTURES_ONLY)) {
            m = killers[ply];
            killerTried = 1;
        } else {
            if (!p.NextMove(m, cursor, CAPTURES_ONLY)) break;
            if (killerTried && m == killers[ply] && !p.NextMove(m, cursor, CAPTURES_ONLY)) break;
        }
        p.MakeMove(m);
        PrefetchSlot(&QuiescenceSlot(p.Hash()));
        const int v = -Quiesce(p, ply + 1, -beta, -alpha);
        p.UnmakeMove();
        if (v > best) {
            best = v;
            nodeBest = m;
        }
        if (useAlphaBeta) {
            alpha = std::max(alpha, best);
            if (alpha >= beta) break;
        }
    }

    if (useHashTable) {
        const bool keepExact = HoldsPosition(entry->key, nodeHash) && entry->bound == BOUND_EXACT &&
                               !(alpha0 < best && best < beta);
        if (!keepExact) {
            entry->key = nodeHash;
            entry->value = best;
            entry->bound = BoundOf(best, alpha0, beta);
        }
    }
    if (useKiller) killers[ply] = nodeBest;
    return best;
}

bool CAlphaBetaBot::IsInGame(std::uint64_t hash) const
{
    return std::find(gameHashes.begin(), gameHashes.end(), hash) != gameHashes.end();
}
