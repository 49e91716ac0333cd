#pragma once

#include <cstdint>
#include <vector>

#include "engine/strong/nnue/network.h"
#include "engine/strong/strong_position.h"

namespace strong::nnue {

// One view's first layer: the bias plus the weights of every active input.
struct alignas(32) Accumulator {
    std::int16_t values[HIDDEN];
};

// Computes a view's accumulator from scratch.
void RefreshAccumulator(const Network& network, const SPosition& position, int view,
                        Accumulator& out);

// The accumulators of the positions along the game and the search line, one per ply index of the
// position, each tagged with the position's key. An accumulator is brought up to date from the
// nearest earlier one of the line through the moves' changes, and refreshed in full when the
// view's king has moved since (or none is known).
class AccumulatorStack {
public:
    // The accumulator of the position's current ply for the view.
    const Accumulator& Current(const Network& network, const SPosition& position, int view);
    // Forgets every accumulator (a new network).
    void Clear();

private:
    struct Entry {
        Accumulator views[2];
        std::uint64_t key[2];
        bool known[2];
    };
    std::vector<Entry> entries;
};

// The position's value for the side to move, in centipawns, clamped short of the mate values.
int Evaluate(const Network& network, AccumulatorStack& stack, const SPosition& position);

// The output of the layers after the first, on the two views' accumulators (the side to move's
// first), before the value scale: ACTIVATION_ONE * OUTPUT_WEIGHT_SCALE stands for 1.0.
std::int32_t Propagate(const Network& network, const Accumulator& toMove, const Accumulator& other);

}  // namespace strong::nnue
