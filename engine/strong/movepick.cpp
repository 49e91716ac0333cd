/*
 * Gives each move of a node a score, so that the likely best is tried first, and learns from the
 * moves that refuted earlier nodes. Score sorts moves into bands, using SeeGain to tell winning
 * captures from losing ones and the history tables to rank quiet moves. LearnRefutation feeds
 * those same tables with rewards and penalties. Both look back through the per-ply stacks that
 * Made and MadeNull fill, so each ply has to be recorded before its child node is scored. Moves
 * are indexed by the piece still on its from square, so the position passed in must be the one
 * before the move.
 */
#include "engine/strong/movepick.h"

#include <algorithm>
#include <cstdlib>

#include "engine/strong/strong_eval.h"

namespace strong {

namespace {

// Moves the entry toward the bonus's limit, the more slowly the nearer it is: an entry never
// leaves +/-HISTORY_LIMIT.
void UpdateHistory(int& entry, int bonus)
{
    // The bound holds only while the bonus itself is within the limit. An entry at the limit gains
    // nothing from a positive bonus b, but loses 2 * b to a penalty of the same size.
    entry += bonus - entry * std::abs(bonus) / HISTORY_LIMIT;
}

int HistoryIndex(SMove m) { return FromOf(m) * 32 + ToOf(m); }

bool IsCapture(const SPosition& position, SMove m)
{
    return !IsDropMove(m) && position.PieceAt(ToOf(m)) != 0;
}

}  // namespace

int SeeGain(const SPosition& p, SMove move)
{
    const int to = ToOf(move);
    Bitboard occupied = p.Occupied();
    int gain[40];
    int d = 0;
    int attacker;
    if (IsDropMove(move)) {
        gain[0] = 0;
        attacker = DroppedType(move);
        occupied |= Bit(to);
    } else {
        const int from = FromOf(move);
        gain[0] = p.PieceAt(to) ? ExchangeValue(TypeOf(p.PieceAt(to))) : 0;
        attacker = TypeOf(p.PieceAt(from));
        if (PromotesMove(move)) {
            gain[0] += ExchangeValue(PromotedType(attacker)) - ExchangeValue(attacker);
            attacker = PromotedType(attacker);
        }
        // The vacated square is opened so that a long-range piece behind the mover can join the
        // exchange.
        occupied &= ~Bit(from);
    }
    int side = p.Side() ^ 1;
    for (;;) {
        ++d;
        // The balance for the side about to capture, if its capture went unanswered. Say a piece
        // worth 5 takes one worth 3 and can be retaken once: gain[0] = 3, gain[1] = 5 - 3 = 2, and
        // the loop after this one folds them back to -max(-3, 2) = -2.
        gain[d] = ExchangeValue(attacker) - gain[d - 1];
        // With both numbers negative the sign is settled, though not the exact size: a piece worth
        // 1 taking one worth 5 returns 5 even if it can be retaken. The limit on d keeps the index
        // inside gain.
        if (std::max(-gain[d - 1], gain[d]) < 0 || d >= 38) break;
        const Bitboard attackers = p.AttackersOf(to, side, occupied);
        if (!attackers) break;
        int bestSquare = -1, bestValue = 1 << 30;
        for (Bitboard b = attackers; b;) {
            const int square = PopLowest(b);
            const int value = ExchangeValue(TypeOf(p.PieceAt(square)));
            if (value < bestValue) {
                bestValue = value;
                bestSquare = square;
            }
        }
        attacker = TypeOf(p.PieceAt(bestSquare));
        occupied &= ~Bit(bestSquare);
        side ^= 1;
    }
    while (--d) gain[d - 1] = -std::max(-gain[d - 1], gain[d]);
    return gain[0];
}

void MoveHistories::Clear()
{
    // Killers are left alone here; BeginSearch resets them.
    for (auto& side : history)
        for (int& h : side) h = 0;
    for (SMove& m : counterMoves) m = NO_MOVE;
    for (int i = 0; i < PIECE_TO_COUNT; ++i) continuation[i].fill(0);
    for (int& h : captureHistory) h = 0;
}

void MoveHistories::BeginSearch()
{
    for (auto& k : killers) k[0] = k[1] = NO_MOVE;
    for (auto& side : history)
        for (int& h : side) h /= 2;
    // Counter-moves and the capture history carry over at full strength.
    for (int i = 0; i < PIECE_TO_COUNT; ++i)
        for (int& h : continuation[i]) h /= 2;
}

void MoveHistories::Made(int ply, SMove move, const SPosition& position)
{
    moveStack[ply] = move;
    pieceToStack[ply] = PieceToIndex(position, move);
}

void MoveHistories::MadeNull(int ply)
{
    moveStack[ply] = NO_MOVE;
    pieceToStack[ply] = -1;
}

void MoveHistories::Score(const SPosition& position, const MoveList& list, int* scores,
                          SMove ttMove, int ply) const
{
    const SMove previous = ply > 0 ? moveStack[ply - 1] : NO_MOVE;
    const SMove counter = previous != NO_MOVE ? counterMoves[HistoryIndex(previous)] : NO_MOVE;
    for (int i = 0; i < list.size; ++i) {
        const SMove m = list.moves[i];
        int score;
        const bool capture = IsCapture(position, m);
        if (m == ttMove) {
            score = TABLE_MOVE_SCORE;
        } else if (capture || PromotesMove(m)) {
            // Killers are compared only after this branch, so a killer that captures here is still
            // ranked by its exchange.
            const int see = SeeGain(position, m);
            const int victim = capture ? ExchangeValue(TypeOf(position.PieceAt(ToOf(m)))) : 0;
            score = see >= 0
                        ? GOOD_CAPTURE_BAND + victim * CAPTURE_VICTIM_WEIGHT + see +
                              captureHistory[CaptureIndex(position, m)] / CAPTURE_HISTORY_DIVISOR
                        : LOSING_CAPTURE_BAND + see;
        } else if (m == killers[ply][0]) {
            score = FIRST_KILLER_SCORE;
        } else if (m == killers[ply][1]) {
            score = SECOND_KILLER_SCORE;
        } else if (m == counter) {
            score = COUNTER_MOVE_SCORE;
        } else {
            score = QuietScore(position, m, ply);
        }
        scores[i] = score;
    }
}

int MoveHistories::PieceToIndex(const SPosition& position, SMove move) const
{
    // A dropped piece is not on the board yet, so its code is built from its type and the side to
    // move. Code 3 going to square 12 gives 3 * 25 + 12 = 87.
    const int piece = IsDropMove(move) ? PieceCode(DroppedType(move), position.Side())
                                       : position.PieceAt(FromOf(move));
    return piece * SQUARES + ToOf(move);
}

// The side's history of the move, and its continuation history after each of the two moves
// before it that were made (not a pass).
int MoveHistories::QuietScore(const SPosition& position, SMove move, int ply) const
{
    const int index = PieceToIndex(position, move);
    int score = history[position.Side()][HistoryIndex(move)];
    // The bound on back keeps the stack index from going below zero near the root.
    for (int back = 1; back <= 2 && back <= ply; ++back)
        if (const int before = pieceToStack[ply - back]; before >= 0)
            score += continuation[before][std::size_t(index)];
    return score;
}

std::size_t MoveHistories::CaptureIndex(const SPosition& position, SMove move) const
{
    return std::size_t(PieceToIndex(position, move)) * PIECE_TYPES +
           std::size_t(TypeOf(position.PieceAt(ToOf(move))));
}

void MoveHistories::UpdateQuiet(const SPosition& position, SMove move, int ply, int bonus)
{
    UpdateHistory(history[position.Side()][HistoryIndex(move)], bonus);
    const int index = PieceToIndex(position, move);
    for (int back = 1; back <= 2 && back <= ply; ++back)
        if (const int before = pieceToStack[ply - back]; before >= 0)
            UpdateHistory(continuation[before][std::size_t(index)], bonus);
}

void MoveHistories::LearnRefutation(const SPosition& position, int ply, int depth, SMove best,
                                    const SMove* quiets, int quietCount, const SMove* captures,
                                    int captureCount)
{
    const bool quietBest = !IsCapture(position, best) && !PromotesMove(best);
    const int bonus = std::min(depth * depth * HISTORY_BONUS_PER_DEPTH_SQUARED, HISTORY_BONUS_MAX);
    if (!quietBest) UpdateHistory(captureHistory[CaptureIndex(position, best)], bonus);
    // Captures that failed are marked down even when a quiet move refuted the node, whereas quiet
    // moves are penalised only if the best move is quiet too.
    for (int c = 0; c < captureCount; ++c)
        UpdateHistory(captureHistory[CaptureIndex(position, captures[c])], -bonus);
    if (!quietBest) return;
    UpdateQuiet(position, best, ply, bonus);
    for (int q = 0; q < quietCount; ++q) UpdateQuiet(position, quiets[q], ply, -bonus);
    // Without this test a repeated killer would fill both slots and push out the second one.
    if (killers[ply][0] != best) {
        killers[ply][1] = killers[ply][0];
        killers[ply][0] = best;
    }
    const SMove previous = ply > 0 ? moveStack[ply - 1] : NO_MOVE;
    if (previous != NO_MOVE) counterMoves[HistoryIndex(previous)] = best;
}

}  // namespace strong
