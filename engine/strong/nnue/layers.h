#pragma once

#include <cstdint>

#include "engine/strong/nnue/eval.h"

// The layers after the first, in more than one code path: every path makes the same integer
// sums, each runs on the processors that have its instructions, and the evaluation takes the
// fastest this processor runs.
namespace strong::nnue {

enum class LayerPath {
    Portable,  // plain loops for any processor
    Avx2,      // 32 bytes at a time with AVX2's byte products (amd64 only)
};

// Whether this processor runs the path.
bool Runs(LayerPath path);
// The fastest path this processor runs.
LayerPath FastestLayerPath();
// Propagate on the given path, which the processor must run.
std::int32_t PropagateOn(LayerPath path, const Network& network, const Accumulator& toMove,
                         const Accumulator& other);

}  // namespace strong::nnue
