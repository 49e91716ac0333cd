#pragma once

#include <cstdint>

#include "rules/position.h"

// The process-wide Zobrist keys. DrawZobristKeys writes them on the user-interface thread while
// no search runs; every other use only reads them.
extern std::uint64_t squareKeys[BOARD_SIZE][8][32];             // [x][y][code]; codes 0, 1 stay 0
extern std::uint64_t handKeys[HAND_CODES][HASHED_HAND_COUNTS];  // [code][count]; count 0 stays 0
extern std::uint64_t sideKey;

// Fills the three tables with the next 1,698 outputs of the process-wide generator (MT19937
// seeded with 5489, never reseeded), in the fixed order that gives every run the same keys.
void DrawZobristKeys();

// The key of a hand count. Play never holds more than a few pieces of a kind, but an edited
// position may: counts above MAX_HAND_COUNT (and, defensively, below 0) share its key, so no
// count reads outside the table.
inline std::uint64_t HandKey(int code, int count)
{
    const unsigned last = MAX_HAND_COUNT;
    return handKeys[code][unsigned(count) < last ? unsigned(count) : last];
}

// The hash of a board and hands from scratch; the side to move does not enter it.
std::uint64_t FullHash(const BoardCodes& codes, const HandCounts& hands);
