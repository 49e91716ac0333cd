#include "rules/king_exposure.h"

bool ExposesKing(const Position& position, Move move)
{
    const int mover = position.SideToMove();
    Position after = position;
    after.MakeMove(move);
    if (after.Winner() != 0) return false;
    Move reply;
    MoveCursor cursor;
    while (after.NextMove(reply, cursor, CAPTURES_ONLY))
        if (after.BoardAt(reply.toX, reply.ToRank()) == PieceCode(OU, mover)) return true;
    return false;
}
