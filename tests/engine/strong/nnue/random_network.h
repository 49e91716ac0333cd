#pragma once

#include <random>

#include "engine/strong/nnue/network.h"

// A network of random weights from a seed, sized so that the layers' values spread over their
// ranges rather than sit at the clipping bounds.
inline strong::nnue::Network RandomNetwork(unsigned seed)
{
    using namespace strong::nnue;
    std::mt19937 random(seed);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Network n;
    n.valueScale = 600;
    n.ftBias.resize(HIDDEN);
    for (auto& v : n.ftBias) v = std::int16_t(uniform(0, 60));
    n.ftWeights.resize(std::size_t(INPUTS) * HIDDEN);
    for (auto& v : n.ftWeights) v = std::int16_t(uniform(-20, 20));
    n.l1Bias.resize(LAYER1);
    for (auto& v : n.l1Bias) v = uniform(-2000, 4000);
    n.l1Weights.resize(std::size_t(LAYER1) * 2 * HIDDEN);
    for (auto& v : n.l1Weights) v = std::int8_t(uniform(-12, 12));
    n.l2Bias.resize(LAYER2);
    for (auto& v : n.l2Bias) v = uniform(-2000, 4000);
    n.l2Weights.resize(std::size_t(LAYER2) * LAYER1);
    for (auto& v : n.l2Weights) v = std::int8_t(uniform(-40, 40));
    n.outBias = uniform(-20000, 20000);
    n.outWeights.resize(LAYER2);
    for (auto& v : n.outWeights) v = std::int16_t(uniform(-300, 300));
    return n;
}
