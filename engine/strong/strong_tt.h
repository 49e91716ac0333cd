#pragma once

#include <cstdint>
#include <vector>

#include "engine/strong/strong_move.h"

namespace strong {

enum Bound : std::uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TTEntry {
    std::uint32_t check = 0;  // the key's upper half
    SMove move = NO_MOVE;
    std::int16_t value = 0;
    std::int16_t eval = 0;
    std::uint8_t depth = 0;
    std::uint8_t generationBound = 0;  // generation << 2 | bound
    Bound BoundOf() const { return Bound(generationBound & 3); }
};

// The strong player's transposition table: clusters of four entries, sized in mebibytes (the USI
// option USI_Hash). The memory is taken at the first search, not before, so that an engine that
// never searches costs nothing. Used by one searching thread at a time.
class TranspositionTable {
public:
    static constexpr int MAX_MEGABYTES = 1024;
    explicit TranspositionTable(int initialMegabytes = 16) { Resize(initialMegabytes); }
    // Sets the size; the memory is taken by the next Allocate.
    void Resize(int megabytes);
    // Takes the memory (less when the system refuses it) unless it is taken already.
    void Allocate();
    void Clear();
    void NewSearch() { generation = std::uint8_t((generation + 1) & 63); }
    // The entry for the key, or null.
    const TTEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, SMove move, int value, int eval, int depth, Bound bound);
    int MegaBytes() const { return megabytes; }

private:
    static constexpr int CLUSTER = 4;
    struct Cluster {
        TTEntry entries[CLUSTER];
    };
    Cluster& ClusterOf(std::uint64_t key) { return clusters[key & mask]; }
    const Cluster& ClusterOf(std::uint64_t key) const { return clusters[key & mask]; }

    std::vector<Cluster> clusters;
    std::uint64_t mask = 0;
    std::uint8_t generation = 0;
    int megabytes = 0;
};

}  // namespace strong
