/*
 * Tests king safety by trying the capture: on a copy of the position it makes the move or a pass,
 * then looks for a capturing move that lands on the king. PlayabilityOf combines that test with
 * legality, and the two move choosers rely on it before they fall back on the enumerator's order.
 */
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

bool InCheck(const Position& position)
{
    Position p = position;
    p.MakeNullMove();
    return CanTakeKing(p);
}

bool ExposesKing(const Position& position, Move move)
{
    Position after = position;
    after.MakeMove(move);
    // Once a king is taken the game is over, so a recapture no longer counts.
    return after.Winner() == 0 && CanTakeKing(after);
}

Playability PlayabilityOf(Position& position, Move move)
{
    if (!move.NamesAMove() || !position.IsLegal(move, 0)) return Playability::ILLEGAL;
    return ExposesKing(position, move) ? Playability::EXPOSES_KING : Playability::PLAYABLE;
}

Move PlayableMove(const Position& position, Move searched)
{
    Position p = position;
    if (IsPlayable(p, searched)) return searched;
    Move first = Move::NoMove(), move;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, 0)) {
        if (!ExposesKing(p, move)) return move;
        if (first.IsNone()) first = move;
    }
    return first;
}

Move PlayerAnswer(const Position& position, Move searched)
{
    Position p = position;
    if (IsPlayable(p, searched)) return searched;
    // Unset is never playable, so PlayableMove goes straight to enumerating instead of testing the
    // searched move again.
    return p.IsMated() ? Move::NoMove() : PlayableMove(position, Move::Unset());
}
