#include "engine/strong/strong_tt.h"

#include <algorithm>
#include <new>

namespace strong {

void TranspositionTable::Resize(int mb)
{
    megabytes = std::clamp(mb, 1, MAX_MEGABYTES);
    clusters.clear();
    clusters.shrink_to_fit();
    mask = 0;
}

void TranspositionTable::Allocate()
{
    if (!clusters.empty()) return;
    // The largest power of two of clusters that fits; half of it again while the system
    // refuses the memory.
    std::uint64_t count = 1;
    while (count * 2 * sizeof(Cluster) <= std::uint64_t(megabytes) << 20) count *= 2;
    for (;; count /= 2) {
        try {
            clusters.assign(count, Cluster{});
            break;
        } catch (const std::bad_alloc&) {
            if (count == 1) throw;
        }
    }
    mask = count - 1;
}

void TranspositionTable::Clear() { std::fill(clusters.begin(), clusters.end(), Cluster{}); }

const TTEntry* TranspositionTable::Probe(std::uint64_t key) const
{
    const std::uint32_t check = std::uint32_t(key >> 32);
    for (const TTEntry& e : ClusterOf(key).entries)
        if (e.check == check && e.generationBound != 0) return &e;
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, SMove move, int value, int eval, int depth,
                               Bound bound)
{
    const std::uint32_t check = std::uint32_t(key >> 32);
    Cluster& c = ClusterOf(key);
    TTEntry* target = nullptr;
    for (TTEntry& e : c.entries)
        if (e.check == check && e.generationBound != 0) {
            target = &e;
            break;
        }
    if (target) {
        // A shallower result of the same position keeps the deeper one unless it is exact.
        if (move == NO_MOVE) move = target->move;
        if (bound != BOUND_EXACT && depth + 2 < target->depth &&
            (target->generationBound >> 2) == generation)
            return;
    } else {
        int worst = 1 << 30;
        for (TTEntry& e : c.entries) {
            const int age = (generation - (e.generationBound >> 2)) & 63;
            const int worth = e.generationBound == 0 ? -1000 : e.depth - 8 * age;
            if (worth < worst) {
                worst = worth;
                target = &e;
            }
        }
    }
    target->check = check;
    target->move = move;
    target->value = std::int16_t(value);
    target->eval = std::int16_t(eval);
    target->depth = std::uint8_t(std::clamp(depth, 0, 255));
    target->generationBound = std::uint8_t(generation << 2 | bound);
}

}  // namespace strong
