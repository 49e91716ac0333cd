#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/strong/search_params.h"
#include "engine/strong/strong_position.h"

// The strong search's move ordering: the exchange value of a move, and the memory of which moves
// did well that scores a node's moves before they are tried.
namespace strong {

// The material the side to move wins by the move and the best exchanges on its destination.
int SeeGain(const SPosition& position, SMove move);

// One searcher's memory of the moves that did well, and the line of moves it has made: killers
// by ply, the side's history by from and to, continuation histories after the moves one and two
// plies before, the counter-move to the previous move, and the history of captures and
// promotions. Used on the searcher's thread only.
class MoveHistories {
public:
    // Forgets everything learnt.
    void Clear();
    // A new search: no killers, and the histories of the last one halved.
    void BeginSearch();

    // The move made at the ply, recorded before it is made; NO_MOVE for a pass.
    void Made(int ply, SMove move, const SPosition& position);
    void MadeNull(int ply);
    SMove MadeAt(int ply) const { return moveStack[ply]; }

    // Each move's score in its band (see search_params.h): the table's move, the good captures
    // and promotions by victim, exchange and history, the killers, the counter-move, the quiet
    // moves by history, and the losing captures last.
    void Score(const SPosition& position, const MoveList& list, int* scores, SMove ttMove,
               int ply) const;

    // A move that refuted the node at the depth: history, killers and counter-move learn a quiet
    // one, the capture history a capture or promotion; the moves tried before it lose (quiets and
    // captures, in the order tried).
    void LearnRefutation(const SPosition& position, int ply, int depth, SMove best,
                         const SMove* quiets, int quietCount, const SMove* captures,
                         int captureCount);

private:
    int PieceToIndex(const SPosition& position, SMove move) const;
    int QuietScore(const SPosition& position, SMove move, int ply) const;
    void UpdateQuiet(const SPosition& position, SMove move, int ply, int bonus);
    // Where a capture's or promotion's history is kept.
    std::size_t CaptureIndex(const SPosition& position, SMove move) const;

    SMove killers[MAX_PLY + 2][2] = {};
    int history[2][32 * 32] = {};  // [side][from * 32 + to]
    // A quiet move's worth after the moves one and two plies before it: [theirs][its], each a
    // piece and its destination (PieceToIndex). On the heap, being large.
    static constexpr int PIECE_TO_COUNT = (MAX_PIECE_CODE + 1) * SQUARES;
    using ContinuationRow = std::array<int, PIECE_TO_COUNT>;
    std::unique_ptr<ContinuationRow[]> continuation{new ContinuationRow[PIECE_TO_COUNT]{}};
    SMove counterMoves[32 * 32] = {};  // by the previous move's from and to
    // A capture's or promotion's worth: by piece and destination, then the type taken (0 for
    // none).
    int captureHistory[PIECE_TO_COUNT * PIECE_TYPES] = {};
    SMove moveStack[MAX_PLY + 2] = {};   // the moves made at each ply
    int pieceToStack[MAX_PLY + 2] = {};  // the same as PieceToIndex; -1 for a pass
};

// Brings the best-scored move from i on to position i.
inline void PickNext(MoveList& list, int* scores, int i)
{
    // The highest score in a plain loop the compiler vectorizes (lists with drops run to a
    // hundred moves), then its first place.
    int top = scores[i];
    for (int j = i + 1; j < list.size; ++j) top = std::max(top, scores[j]);
    int best = i;
    while (scores[best] != top) ++best;
    std::swap(list.moves[i], list.moves[best]);
    std::swap(scores[i], scores[best]);
}

}  // namespace strong
