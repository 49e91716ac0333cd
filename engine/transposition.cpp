/*
 * Defines the tables' storage and the passes that run over them as a whole.
 */
#include "engine/transposition.h"

#include <cstring>

HashEntry hashTable[TABLE_ENTRIES];
QuiescenceEntry quiescenceTable[TABLE_ENTRIES];
std::uint8_t seenPositions[SEEN_BITS / 8];

void ClearTables()
{
    // A zero key is enough, since HoldsPosition rejects it.
    for (HashEntry& e : hashTable) e.key = 0;
    for (QuiescenceEntry& e : quiescenceTable) e.key = 0;
}

void AgeHashTable()
{
    for (HashEntry& e : hashTable) {
        e.ply = std::uint8_t(e.ply - 1);
        e.depth = std::uint8_t(e.depth - 1);
    }
}

void RebuildSeenPositions(const std::vector<std::uint64_t>& hashes)
{
    std::memset(seenPositions, 0, sizeof seenPositions);
    for (std::uint64_t h : hashes) {
        const std::uint64_t b = h & SEEN_MASK;
        // Low bits of 13 set bit 5 of byte 1; hashes alike in their low 23 bits share a mark.
        seenPositions[b >> 3] |= std::uint8_t(1u << (b & 7));
    }
}
