#include "rules/king_exposure.h"

bool CanTakeKing(const Position& position)
{
    Position p = position;
    const int king = PieceCode(OU, p.SideToMove() ^ 1);
    Move reply;
    MoveCursor cursor;
    while (p.NextMove(reply, cursor, CAPTURES_ONLY))
        if (p.BoardAt(reply.toX, reply.ToRank()) == king) return true;
    return false;
}

bool ExposesKing(const Position& position, Move move)
{
    Position after = position;
    after.MakeMove(move);
    return after.Winner() == 0 && CanTakeKing(after);
}
