#pragma once

#include "rules/position.h"

// The king-safety tests that other programs and protocols apply and this program's own rules do
// not: here a move may leave one's own king attacked, and the game ends when a king is taken.

// Whether the side to move can take the other side's king at once.
bool CanTakeKing(const Position& position);

// Whether the move, legal for the side to move, leaves the mover's king where the opponent can
// take it at once. A move that takes the opponent's king exposes nothing: the game is over.
bool ExposesKing(const Position& position, Move move);
