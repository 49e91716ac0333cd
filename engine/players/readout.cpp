/*
 * Turns raw search values into reportable scores, and follows the transposition tables from a
 * position to rebuild the line the search expects. Each table move is checked for playability
 * before it is used.
 */
#include "engine/players/readout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/transposition.h"
#include "rules/evaluator.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"
#include "rules/score_tables.h"

namespace {

// Evaluations never leave +/-(SCORE_CLAMP + 128); anything beyond is a king taken in the search.
constexpr int MATE_THRESHOLD = SCORE_CLAMP + 128;

// A centipawn of this program is a hundredth of the board evaluator's pawn on the board.
int PawnValue() { return scoreTables.pieceValue[FU]; }

}  // namespace

SearchScore ClassicScore(int value, int rootPly)
{
    if (value >= -MATE_THRESHOLD && value <= MATE_THRESHOLD)
        return SearchScore::Centipawns(static_cast<long long>(value) * 100 / PawnValue());
    const long long magnitude = std::llabs(static_cast<long long>(value));
    if (magnitude > WIN_SCORE) return SearchScore::Mate(value > 0, std::nullopt);
    // With the root at ply 10 and the king falling at ply 13, the mate is 13 - 10 - 2 = 1 ply
    // away; the floor keeps the distance from dropping below 1.
    const long long mateAt = std::max(1LL, WIN_SCORE - magnitude - rootPly - 2);
    return SearchScore::Mate(value > 0, int(mateAt));
}

Move TableMove(const Position& position)
{
    const HashEntry& entry = HashSlot(position.Hash());
    if (entry.key.load() != position.Hash()) return Move::NoMove();
    Position p = position;
    const Move move = entry.move.load();
    // A matching key alone is no proof, since different positions can share a hash.
    return IsPlayable(p, move) ? move : Move::NoMove();
}

std::vector<Move> PrincipalVariation(const Position& position, Move first)
{
    std::vector<Move> line;
    std::vector<std::uint64_t> seen{position.Hash()};
    Position p = position;
    Move move = first;
    if (move.IsUnset()) move = TableMove(p);
    while (int(line.size()) < MAX_PV_LENGTH && IsPlayable(p, move)) {
        Position next = p;
        next.MakeMove(move);
        // Tested before the move is added, so a move that returns to an earlier position, the
        // starting one included, is left out and the walk cannot circle.
        if (std::find(seen.begin(), seen.end(), next.Hash()) != seen.end()) break;
        line.push_back(move);
        // Tested after the move is added, so the deciding move stays in the line.
        if (next.Winner() != 0) break;
        seen.push_back(next.Hash());
        p = next;
        move = TableMove(p);
    }
    return line;
}
