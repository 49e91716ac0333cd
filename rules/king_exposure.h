#pragma once

#include "rules/position.h"

// Whether the move, legal for the side to move, leaves the mover's king where the opponent can
// take it at once. The rules of this program allow such moves (the game ends when a king is
// taken); other programs and protocols count them as illegal. A move that takes the opponent's
// king exposes nothing: the game is over.
bool ExposesKing(const Position& position, Move move);
