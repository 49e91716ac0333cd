#pragma once

#include <cstdint>

#include "engine/search_tree.h"
#include "rules/position.h"

constexpr int SNAPSHOT_TABLE_CELLS = 512;

// A deep copy of a running search's progress, filled by TakeSnapshot on the controller's thread
// and read by the search panels at any time without a lock.
struct SearchSnapshot {
    int depth = 0;                // target depth of the iteration being searched
    Position rootPosition;        // the position the search started from
    Position currentPosition;     // the position evaluated at the latest 4096-evaluation mark
    SearchTreeNode tree;          // the first three plies of the current iteration
    int staticValue = 0;          // static value of the root, from its side to move
    int bestValue = 0;            // value of the best root move so far, same view
    std::int64_t evalCount = 0;   // evaluations since the search started
    Move currentMove;             // root move being searched
    Move bestMove;                // best root move so far
    std::int32_t evalsPerMs = 0;  // evaluations per elapsed millisecond
    // hashTable entries 0..511: 0 when empty, else 0x80 | (age & 7) << 4 | (bound + 1), age being
    // how many plies the entry's target depth lies below the current iteration's (0 if negative).
    std::uint8_t hashMap[SNAPSHOT_TABLE_CELLS] = {};
    // quiescenceTable entries 0..511: 0 when empty, else 0x80 | (bound + 1).
    std::uint8_t quiescenceMap[SNAPSHOT_TABLE_CELLS] = {};
};

// Evaluations per elapsed millisecond, truncated; 0 when no millisecond has passed yet.
inline std::int32_t EvalsPerMs(std::int64_t evalCount, std::uint32_t elapsedMs)
{
    return elapsedMs > 0 ? std::int32_t(evalCount / std::int64_t(elapsedMs)) : 0;
}
