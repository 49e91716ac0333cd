#pragma once

#include <string>
#include <vector>

#include "rules/king_exposure.h"
#include "rules/position.h"
#include "rules/repetition.h"

// The referee's rules on top of the rules core, for games between programs; the check and
// repetition rules it applies (InCheck, FourfoldRepetition) are the rules core's.

// Empty when text is a legal move of the position that keeps the mover's king; the move in out.
// A move that leaves the king to be taken at once is legal to the rules core but illegal between
// programs, so it is refused here.
std::string CheckMove(const std::string& text, const Position& position, Move& out);

// The position a game of moves leads to from the start, or an error naming the first bad move.
bool PlayMoves(const std::vector<std::string>& moves, Position& position, std::string& error);
