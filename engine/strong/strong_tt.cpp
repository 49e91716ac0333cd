/*
 * Keeps search results in clusters chosen by the low bits of the key. Resize only records a size
 * and drops the old memory, so Allocate must run before Probe or Store. Both look for the key's
 * upper half in one cluster. Store updates a matching slot, else evicts the one worth least by
 * depth and age.
 */
#include "engine/strong/strong_tt.h"

#include <algorithm>
#include <new>

namespace strong {

namespace {

constexpr std::uint64_t UPPER_HALF = 0xFFFFFFFF00000000ull;

}  // namespace

void TranspositionTable::Resize(int mb)
{
    megabytes = std::clamp(mb, 1, MAX_MEGABYTES);
    clusters.reset();
    count = 0;
    mask = 0;
}

void TranspositionTable::Allocate()
{
    if (clusters) return;
    // The largest power of two of clusters that fits; half of it again while the system
    // refuses the memory.
    std::uint64_t n = 1;
    while (n * 2 * sizeof(Cluster) <= std::uint64_t(megabytes) << 20) n *= 2;
    for (;; n /= 2) {
        try {
            clusters.reset(new Cluster[n]);
            break;
        } catch (const std::bad_alloc&) {
            if (n == 1) throw;
        }
    }
    count = n;
    mask = n - 1;
}

void TranspositionTable::Clear()
{
    // Before Allocate count is 0, so nothing is touched. The generation is kept.
    for (std::uint64_t i = 0; i < count; ++i)
        for (Slot& s : clusters[i].slots) {
            s.keyXorData.store(0, std::memory_order_relaxed);
            s.data.store(0, std::memory_order_relaxed);
        }
}

std::uint64_t TranspositionTable::Pack(const TTEntry& e)
{
    // The casts through uint16_t stop a negative score's sign bits from flooding the higher
    // fields: -1 fills bits 16-31 only.
    return std::uint64_t(e.move) | std::uint64_t(std::uint16_t(e.value)) << 16 |
           std::uint64_t(std::uint16_t(e.eval)) << 32 | std::uint64_t(e.depth) << 48 |
           std::uint64_t(e.generationBound) << 56;
}

TTEntry TranspositionTable::Unpack(std::uint64_t data)
{
    TTEntry e;
    e.move = SMove(data);
    e.value = std::int16_t(std::uint16_t(data >> 16));
    e.eval = std::int16_t(std::uint16_t(data >> 32));
    e.depth = std::uint8_t(data >> 48);
    e.generationBound = std::uint8_t(data >> 56);
    return e;
}

bool TranspositionTable::Probe(std::uint64_t key, TTEntry& entry) const
{
    for (const Slot& s : clusters[key & mask].slots) {
        const std::uint64_t data = s.data.load(std::memory_order_relaxed);
        const std::uint64_t keyXorData = s.keyXorData.load(std::memory_order_relaxed);
        // The top byte test keeps a zeroed slot from matching a key whose upper half is 0.
        if (((keyXorData ^ data ^ key) & UPPER_HALF) == 0 && (data >> 56) != 0) {
            entry = Unpack(data);
            return true;
        }
    }
    return false;
}

void TranspositionTable::Store(std::uint64_t key, SMove move, int value, int eval, int depth,
                               Bound bound)
{
    const std::uint8_t gen = Generation();
    Cluster& c = clusters[key & mask];
    Slot* target = nullptr;
    TTEntry old;
    for (Slot& s : c.slots) {
        const std::uint64_t data = s.data.load(std::memory_order_relaxed);
        const std::uint64_t keyXorData = s.keyXorData.load(std::memory_order_relaxed);
        if (((keyXorData ^ data ^ key) & UPPER_HALF) == 0 && (data >> 56) != 0) {
            target = &s;
            old = Unpack(data);
            break;
        }
    }
    if (target) {
        // A shallower result of the same position keeps the deeper one unless it is exact.
        if (move == NO_MOVE) move = old.move;
        // With depth 10 stored in this generation, a bound at depth 7 is dropped and one at 8
        // replaces it. Entries of older generations always give way.
        if (bound != BOUND_EXACT && depth + 2 < old.depth && (old.generationBound >> 2) == gen)
            return;
    } else {
        int worst = 1 << 30;
        for (Slot& s : c.slots) {
            const std::uint8_t generationBound =
                std::uint8_t(s.data.load(std::memory_order_relaxed) >> 56);
            const int slotDepth = int(std::uint8_t(s.data.load(std::memory_order_relaxed) >> 48));
            // Generations wrap at 64, so the difference is masked: 1 against 63 gives age 2.
            const int age = (gen - (generationBound >> 2)) & 63;
            // Each generation of age costs 8 plies: depth 20 from three searches ago is worth -4,
            // less than a fresh depth 0. An empty slot goes first, as used ones never fall below
            // -504.
            const int worth = generationBound == 0 ? -1000 : slotDepth - 8 * age;
            if (worth < worst) {
                worst = worth;
                target = &s;
            }
        }
    }
    TTEntry e;
    e.move = move;
    e.value = std::int16_t(value);
    e.eval = std::int16_t(eval);
    e.depth = std::uint8_t(std::clamp(depth, 0, 255));
    // A generation is at most 63, so with the bound it fills exactly one byte.
    e.generationBound = std::uint8_t(gen << 2 | bound);
    const std::uint64_t data = Pack(e);
    target->keyXorData.store(key ^ data, std::memory_order_relaxed);
    target->data.store(data, std::memory_order_relaxed);
}

}  // namespace strong
