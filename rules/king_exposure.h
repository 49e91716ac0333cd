#pragma once

#include "rules/position.h"

// The king-safety tests that other programs and protocols apply and this program's own rules do
// not: here a move may leave one's own king attacked, and the game ends when a king is taken.

// Whether the side to move can take the other side's king at once.
bool CanTakeKing(const Position& position);

// Whether the side to move has its king attacked: the other side could take it if it were its
// turn.
bool InCheck(const Position& position);

// Whether the move, legal for the side to move, leaves the mover's king where the opponent can
// take it at once. A move that takes the opponent's king exposes nothing: the game is over.
bool ExposesKing(const Position& position, Move move);

// What the rules say of a move offered between programs: it is playable when it names a legal
// move that keeps the mover's king; one that leaves the king to be taken at once is legal to this
// program's own rules but not to other programs'.
enum class Playability { PLAYABLE, ILLEGAL, EXPOSES_KING };

// The position is unchanged on return (legality may make and take back a move).
Playability PlayabilityOf(Position& position, Move move);
inline bool IsPlayable(Position& position, Move move)
{
    return PlayabilityOf(position, move) == Playability::PLAYABLE;
}

// The move to play: the searched move when it is legal and keeps the king, else the first legal
// move that keeps the king, else the first legal move; Move::NoMove() when there is no legal move.
Move PlayableMove(const Position& position, Move searched);

// What a player answers with after its search: the searched move when it is playable; nothing
// when the side to move is mated; otherwise PlayableMove's choice. Every front end of a player
// (the protocols, the command line) answers through it, so that they give one answer.
Move PlayerAnswer(const Position& position, Move searched);
