#pragma once

#include <string>
#include <vector>

#include "rules/notation.h"
#include "rules/position.h"

// Test helpers: positions from USI descriptions, with the keys left as they are.
std::vector<Position> GameFrom(const std::string& description);
Position PositionFrom(const std::string& description);
// Plays the moves (USI notation, each must be legal) on the position.
void Play(Position& position, const std::string& moves);
// All legal moves in generation order, in USI notation, space separated.
std::string MovesOf(Position& position, int flags = 0);
