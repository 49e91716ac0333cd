#pragma once

#include <vector>

#include "rules/position.h"

// A computer player as the game controller sees it: one operation, the move to play in the last
// position of the game. Never deleted through this interface.
class CBot {
public:
    // Blocks for the whole search; writes the chosen move and answers true.
    virtual bool Think(const std::vector<Position>& positions, Move& move) = 0;

protected:
    ~CBot() = default;
};
