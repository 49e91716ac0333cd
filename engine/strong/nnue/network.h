#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/strong/nnue/features.h"

// The strong player's network: INPUTS sparse king-relative features into an accumulator of
// HIDDEN values for each side's view, then the two views (the side to move's first) through two
// small layers to one value. All weights are integers (see the file format in docs/nnue.md).
namespace strong::nnue {

constexpr int HIDDEN = 128;
constexpr int LAYER1 = 32;
constexpr int LAYER2 = 32;
constexpr std::uint32_t FILE_VERSION = 1;
constexpr char FILE_MAGIC[8] = {'H', 'A', 'D', 'R', 'N', 'N', 'U', 'E'};
constexpr std::size_t HEADER_BYTES = 8 + 6 * 4;

// The fixed scales of the quantization: an activation of 1.0 is ACTIVATION_ONE; the first
// layer's weights are WEIGHT_SCALE-fold of the ACTIVATION_ONE-fold float ones, the hidden layers'
// WEIGHT_SCALE-fold, the output's OUTPUT_WEIGHT_SCALE-fold.
constexpr int ACTIVATION_ONE = 127;
constexpr int WEIGHT_SHIFT = 6;
constexpr int WEIGHT_SCALE = 1 << WEIGHT_SHIFT;
constexpr int OUTPUT_WEIGHT_SCALE = 1024;

// Every network file has exactly this many bytes: the header, then the parts of Network in order.
constexpr std::size_t FILE_BYTES = HEADER_BYTES + 2 * (HIDDEN + std::size_t(INPUTS) * HIDDEN) +
                                   4 * LAYER1 + 2 * HIDDEN * LAYER1 + 4 * LAYER2 + LAYER1 * LAYER2 +
                                   4 + 2 * LAYER2;

// The largest magnitudes the layers' sums reach before their bias, from the layer sizes, the
// activations (0..ACTIVATION_ONE) and the weights' types; a file whose biases could carry a sum
// past 32 bits is refused. The first layer's accumulator is 16 bits: its bias and its
// MAX_ACTIVE_INPUTS largest weights in each column must stay inside them.
constexpr std::int64_t MAX_ACCUMULATOR = 32767;
constexpr std::int64_t MAX_LAYER1_SUM = std::int64_t(2 * HIDDEN) * ACTIVATION_ONE * 128;
constexpr std::int64_t MAX_LAYER2_SUM = std::int64_t(LAYER1) * ACTIVATION_ONE * 128;
constexpr std::int64_t MAX_OUTPUT_SUM = std::int64_t(LAYER2) * ACTIVATION_ONE * 32768;
constexpr std::int64_t MAX_SUM_WITH_BIAS = 2147483647;
// The largest bias magnitude of a dense layer whose sums reach maxSum (the rounding included).
constexpr std::int64_t MaxDenseBias(std::int64_t maxSum)
{
    return MAX_SUM_WITH_BIAS - maxSum - WEIGHT_SCALE / 2;
}

struct Network {
    std::int32_t valueScale = 0;          // centipawns for an output of 1.0
    std::vector<std::int16_t> ftBias;     // [HIDDEN]
    std::vector<std::int16_t> ftWeights;  // [INPUTS][HIDDEN]
    std::vector<std::int32_t> l1Bias;     // [LAYER1]
    std::vector<std::int8_t> l1Weights;   // [LAYER1][2 * HIDDEN]
    std::vector<std::int32_t> l2Bias;     // [LAYER2]
    std::vector<std::int8_t> l2Weights;   // [LAYER2][LAYER1]
    std::int32_t outBias = 0;
    std::vector<std::int16_t> outWeights;  // [LAYER2]
};

// Reads a network from the bytes of a file; on a fault, null and the reason in error.
std::shared_ptr<const Network> ParseNetwork(const unsigned char* data, std::size_t size,
                                            std::string& error);
std::shared_ptr<const Network> LoadNetworkFile(const std::string& path, std::string& error);
// The bytes of a network's file.
std::vector<unsigned char> NetworkBytes(const Network& network);
// The network the programs carry, built in from the repository's file.
std::shared_ptr<const Network> EmbeddedNetwork();
// The name that stands for the carried network wherever the programs take a network file.
inline constexpr const char* BUILT_IN_NETWORK = "built-in";
// The carried network for BUILT_IN_NETWORK, else the one read from the file at that path; on a
// fault, null and the reason in error.
std::shared_ptr<const Network> NamedNetwork(const std::string& name, std::string& error);

}  // namespace strong::nnue
