#pragma once

#include "rules/position.h"

// The king-safety tests that other programs and protocols apply and this program's own rules do
// not: here a move may leave one's own king attacked, and the game ends when a king is taken.

// Whether the side to move can take the other side's king at once.
bool CanTakeKing(const Position& position);

// Whether the move, legal for the side to move, leaves the mover's king where the opponent can
// take it at once. A move that takes the opponent's king exposes nothing: the game is over.
bool ExposesKing(const Position& position, Move move);

// Whether the move names a move that is legal and keeps the mover's king. The position is
// unchanged on return (legality may make and take back a move).
bool IsPlayable(Position& position, Move move);

// The move to play: the searched move when it is legal and keeps the king, else the first legal
// move that keeps the king, else the first legal move; Move::NoMove() when there is no legal move.
Move PlayableMove(const Position& position, Move searched);

// What a player answers with after its search: the searched move when it is playable; nothing
// when the side to move is mated; otherwise PlayableMove's choice. Every front end of a player
// (the protocols, the command line) answers through it, so that they give one answer.
Move PlayerAnswer(const Position& position, Move searched);
