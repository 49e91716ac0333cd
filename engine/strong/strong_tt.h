#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/strong/strong_move.h"

namespace strong {

enum Bound : std::uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

// One position's result as the table hands it out: a copy, so that another searching thread may
// overwrite the slot meanwhile.
struct TTEntry {
    SMove move = NO_MOVE;
    std::int16_t value = 0;
    std::int16_t eval = 0;
    std::uint8_t depth = 0;
    std::uint8_t generationBound = 0;  // generation << 2 | bound
    Bound BoundOf() const { return Bound(generationBound & 3); }
};

// The strong player's transposition table: clusters of four slots, sized in mebibytes (the USI
// option USI_Hash). The memory is taken at the first search, not before, so that an engine that
// never searches costs nothing. Several searching threads probe and store at once without a
// lock: a slot is two atomic words, the entry packed into one and the key xor that word in the
// other, so a slot torn by two writers reads as a key that matches nothing. Resize, Allocate and
// Clear only while no search runs.
class TranspositionTable {
public:
    // The size the engine program starts with, before any USI_Hash.
    static constexpr int DEFAULT_MEGABYTES = 16;
    static constexpr int MAX_MEGABYTES = 1024;
    TranspositionTable() { Resize(DEFAULT_MEGABYTES); }
    // Sets the size; the memory is taken by the next Allocate.
    void Resize(int megabytes);
    // Takes the memory (less when the system refuses it) unless it is taken already.
    void Allocate();
    void Clear();
    void NewSearch()
    {
        generation.store(std::uint8_t((Generation() + 1) & 63), std::memory_order_relaxed);
    }
    // Copies the key's entry out; false when the table has none.
    bool Probe(std::uint64_t key, TTEntry& entry) const;
    void Store(std::uint64_t key, SMove move, int value, int eval, int depth, Bound bound);
    int MegaBytes() const { return megabytes; }

private:
    static constexpr int CLUSTER = 4;
    // data: move in bits 0-15, value 16-31, eval 32-47, depth 48-55, generation and bound 56-63.
    // keyXorData: the key xor data. A slot matches a key when the key's upper half is the upper
    // half of keyXorData ^ data (the lower bits chose the cluster) and its bound is set.
    struct Slot {
        std::atomic<std::uint64_t> keyXorData{0};
        std::atomic<std::uint64_t> data{0};
    };
    struct Cluster {
        Slot slots[CLUSTER];
    };
    static std::uint64_t Pack(const TTEntry& e);
    static TTEntry Unpack(std::uint64_t data);
    std::uint8_t Generation() const { return generation.load(std::memory_order_relaxed); }

    std::unique_ptr<Cluster[]> clusters;
    std::uint64_t count = 0;
    std::uint64_t mask = 0;
    std::atomic<std::uint8_t> generation{0};
    int megabytes = 0;
};

}  // namespace strong
