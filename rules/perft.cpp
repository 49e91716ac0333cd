/*
 * Counts move-tree leaves depth first on a single position, pairing each MakeMove with an
 * UnmakeMove so that sibling moves start from the same state and the caller gets its position back
 * unchanged.
 */
#include "rules/perft.h"

#include "rules/king_exposure.h"

std::uint64_t Perft(Position& position, int depth)
{
    if (depth <= 0 || position.Winner() != 0) return 1;
    Move move;
    MoveCursor cursor;
    std::uint64_t leaves = 0;
    if (depth == 1) {
        while (position.NextMove(move, cursor, 0)) ++leaves;
        return leaves;
    }
    while (position.NextMove(move, cursor, 0)) {
        position.MakeMove(move);
        leaves += Perft(position, depth - 1);
        position.UnmakeMove();
    }
    return leaves;
}

std::uint64_t LegalPerft(Position& position, int depth)
{
    if (depth <= 0) return 1;
    Move move;
    MoveCursor cursor;
    std::uint64_t leaves = 0;
    while (position.NextMove(move, cursor, 0)) {
        // Tested before the depth check, so an exposing move is neither counted on the last ply
        // nor expanded above it.
        if (ExposesKing(position, move)) continue;
        if (depth == 1) {
            ++leaves;
            continue;
        }
        position.MakeMove(move);
        leaves += LegalPerft(position, depth - 1);
        position.UnmakeMove();
    }
    return leaves;
}
