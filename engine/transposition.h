#pragma once

#include <cstdint>
#include <vector>

#include "engine/relaxed_atomic.h"
#include "rules/move.h"

// The search's memory: two direct-mapped tables indexed by the low 19 bits of a position's hash
// (hashTable for Search, quiescenceTable for Quiesce) and the bit set of the game's positions for
// the root repetition filter. Process-wide static storage (about 21 MiB), zero at load, used by
// whichever search runs; only one search works on them at a time. The panels sample the first 512
// entries of each table while the search writes them, so every field is a relaxed atomic.

enum Bound : std::int8_t {
    BOUND_LOWER = -1,  // the node failed high: its value reached beta
    BOUND_EXACT = 0,
    BOUND_UPPER = 1,  // the node failed low: its value did not exceed alpha
};

struct HashEntry {
    RelaxedAtomic<std::uint64_t> key;   // full hash of the stored position; 0 marks an empty entry
    RelaxedAtomic<std::int32_t> value;  // from the side to move of the stored position
    RelaxedAtomic<Move> move;           // best move; byte 2 negative means none
    RelaxedAtomic<std::uint8_t> ply;    // distance from the root where the node was searched
    RelaxedAtomic<std::int8_t> bound;
    RelaxedAtomic<std::uint8_t> depth;  // target depth of the iteration that searched it
};

struct QuiescenceEntry {
    RelaxedAtomic<std::uint64_t> key;
    RelaxedAtomic<std::int32_t> value;
    RelaxedAtomic<std::int8_t> bound;
};

constexpr std::size_t TABLE_ENTRIES = std::size_t(1) << 19;
constexpr std::uint64_t TABLE_MASK = TABLE_ENTRIES - 1;
constexpr std::size_t SEEN_BITS = std::size_t(1) << 23;
constexpr std::uint64_t SEEN_MASK = SEEN_BITS - 1;

extern HashEntry hashTable[TABLE_ENTRIES];
extern QuiescenceEntry quiescenceTable[TABLE_ENTRIES];
extern std::uint8_t seenPositions[SEEN_BITS / 8];

inline HashEntry& HashSlot(std::uint64_t hash) { return hashTable[hash & TABLE_MASK]; }
inline QuiescenceEntry& QuiescenceSlot(std::uint64_t hash)
{
    return quiescenceTable[hash & TABLE_MASK];
}

// Whether an entry holds the position with this hash. A key of 0 marks an empty entry, and a
// cleared entry keeps its other fields, so an empty entry holds no position at all, not even one
// whose hash happens to be 0 (an edited position with nothing on the board and in hand): its
// stale value and move must never be taken for that position's.
inline bool HoldsPosition(std::uint64_t key, std::uint64_t hash)
{
    return key == hash && hash != 0;
}

// The stored result of a node and the window it was searched with, as a bound code.
inline std::int8_t BoundOf(int value, int alpha, int beta)
{
    return value <= alpha ? BOUND_UPPER : value < beta ? BOUND_EXACT : BOUND_LOWER;
}

// Writes a node's result into its hashTable entry; the entry's move is the caller's to set.
inline void StoreResult(HashEntry& entry, std::uint64_t key, int value, int ply, int depth,
                        std::int8_t bound)
{
    entry.key = key;
    entry.value = value;
    entry.ply = std::uint8_t(ply);
    entry.depth = std::uint8_t(depth);
    entry.bound = bound;
}

// Narrows (alpha, beta) by a matching entry's bound; true when the entry settles the node (an
// exact value, or a window that closed), whose result is then the entry's value.
inline bool ApplyBound(int bound, int value, int& alpha, int& beta)
{
    if (bound < 0 && value > alpha) alpha = value;
    if (bound > 0 && value < beta) beta = value;
    return bound == BOUND_EXACT || alpha >= beta;
}

// Empties both tables: only the keys are cleared.
void ClearTables();
// Makes the entries of a stopped ponder search serve the next Think one ply deeper: every
// hashTable entry's ply and depth drop by one, modulo 256 (ply 0 becomes 255, which no probe
// matches). quiescenceTable is left as it is.
void AgeHashTable();
// Clears the bit set and marks the given hashes.
void RebuildSeenPositions(const std::vector<std::uint64_t>& hashes);
inline bool IsSeen(std::uint64_t hash)
{
    const std::uint64_t b = hash & SEEN_MASK;
    return (seenPositions[b >> 3] >> (b & 7)) & 1;
}

inline void PrefetchSlot(const void* slot) { __builtin_prefetch(slot); }
