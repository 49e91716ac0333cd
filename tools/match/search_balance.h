#pragma once

#include <memory>

#include "rules/position.h"

class CStrongBot;

// A deeper test of balance than the capture search's: the strong player, with the network it
// carries, searches the position on one thread to a fixed depth from an empty table, and the
// position is balanced when the value lies within the margin either way. Random opening moves
// often leave a mate or a lost piece behind that captures alone do not show. The same position
// always gets the same value.
class SearchBalance {
public:
    SearchBalance(int depth, int marginCentipawns);
    ~SearchBalance();
    SearchBalance(const SearchBalance&) = delete;
    SearchBalance& operator=(const SearchBalance&) = delete;

    bool IsBalanced(const Position& position);

private:
    std::unique_ptr<CStrongBot> bot;
    int margin;
};
