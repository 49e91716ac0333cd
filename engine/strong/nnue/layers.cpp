#include "engine/strong/nnue/layers.h"

#include <algorithm>

#include "engine/strong/nnue/targets.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define HADRIK_HAS_AVX2_PATH 1
#endif

namespace strong::nnue {

namespace {

std::uint8_t Clipped(std::int32_t v) { return std::uint8_t(std::clamp(v, 0, ACTIVATION_ONE)); }

// A dense layer's output: the sum at the layer's scale, rounded, clipped to an activation.
std::uint8_t Activation(std::int32_t sum, std::int32_t bias)
{
    return Clipped((sum + bias + WEIGHT_SCALE / 2) >> WEIGHT_SHIFT);
}

std::int32_t Output(const Network& network, const std::uint8_t* hidden2)
{
    std::int32_t out = network.outBias;
    for (int i = 0; i < LAYER2; ++i) out += std::int32_t(hidden2[i]) * network.outWeights[i];
    return out;
}

HADRIK_NETWORK_TARGETS std::int32_t PropagatePortable(const Network& network,
                                                      const Accumulator& toMove,
                                                      const Accumulator& other)
{
    std::uint8_t input[2 * HIDDEN];
    for (int i = 0; i < HIDDEN; ++i) {
        input[i] = Clipped(toMove.values[i]);
        input[HIDDEN + i] = Clipped(other.values[i]);
    }
    std::uint8_t hidden1[LAYER1];
    for (int o = 0; o < LAYER1; ++o) {
        const std::int8_t* w = &network.l1Weights[std::size_t(o) * 2 * HIDDEN];
        std::int32_t sum = 0;
        for (int i = 0; i < 2 * HIDDEN; ++i) sum += std::int32_t(input[i]) * w[i];
        hidden1[o] = Activation(sum, network.l1Bias[o]);
    }
    std::uint8_t hidden2[LAYER2];
    for (int o = 0; o < LAYER2; ++o) {
        const std::int8_t* w = &network.l2Weights[std::size_t(o) * LAYER1];
        std::int32_t sum = 0;
        for (int i = 0; i < LAYER1; ++i) sum += std::int32_t(hidden1[i]) * w[i];
        hidden2[o] = Activation(sum, network.l2Bias[o]);
    }
    return Output(network, hidden2);
}

#ifdef HADRIK_HAS_AVX2_PATH

// A view's accumulator clipped to activations, 32 at a time: the signed saturating pack keeps
// -128..127, the maximum with zero the rest. The pack interleaves the two halves' 128-bit lanes,
// which the permutation puts back in order.
__attribute__((target("avx2"))) void ClipAvx2(const Accumulator& acc, std::uint8_t* out)
{
    static_assert(HIDDEN % 32 == 0);
    const __m256i zero = _mm256_setzero_si256();
    for (int i = 0; i < HIDDEN; i += 32) {
        const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(&acc.values[i]));
        const __m256i high =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(&acc.values[i + 16]));
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(low, high), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_max_epi8(packed, zero));
    }
}

// Four outputs' partial sums, eight each, added across ([s0, s1, s2, s3]) and made activations.
__attribute__((target("avx2"))) void StoreFourActivations(const __m256i sums[4],
                                                          const std::int32_t* biases,
                                                          std::uint8_t* out)
{
    const __m256i s01 = _mm256_hadd_epi32(sums[0], sums[1]);
    const __m256i s23 = _mm256_hadd_epi32(sums[2], sums[3]);
    const __m256i s0123 = _mm256_hadd_epi32(s01, s23);
    const __m128i total =
        _mm_add_epi32(_mm256_castsi256_si128(s0123), _mm256_extracti128_si256(s0123, 1));
    alignas(16) std::int32_t four[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(four), total);
    for (int k = 0; k < 4; ++k) out[k] = Activation(four[k], biases[k]);
}

// A dense layer of OUT outputs on IN activations, four outputs at a time. The byte products are
// summed in pairs into 16 bits, which cannot saturate: an activation is at most 127 and a weight
// at least -128, so a pair lies within ±32,512. The pairs are then summed into 32 bits.
template <int IN, int OUT>
__attribute__((target("avx2"))) void DenseAvx2(const std::uint8_t* input,
                                               const std::int8_t* weights,
                                               const std::int32_t* biases, std::uint8_t* out)
{
    static_assert(IN % 32 == 0 && OUT % 4 == 0);
    const __m256i ones = _mm256_set1_epi16(1);
    for (int o = 0; o < OUT; o += 4) {
        __m256i sums[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                           _mm256_setzero_si256()};
        for (int i = 0; i < IN; i += 32) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(input + i));
            for (int k = 0; k < 4; ++k) {
                const __m256i w = _mm256_loadu_si256(
                    reinterpret_cast<const __m256i*>(weights + std::size_t(o + k) * IN + i));
                const __m256i pairs = _mm256_maddubs_epi16(x, w);
                sums[k] = _mm256_add_epi32(sums[k], _mm256_madd_epi16(pairs, ones));
            }
        }
        StoreFourActivations(sums, biases + o, out + o);
    }
}

__attribute__((target("avx2"))) std::int32_t PropagateAvx2(const Network& network,
                                                           const Accumulator& toMove,
                                                           const Accumulator& other)
{
    alignas(32) std::uint8_t input[2 * HIDDEN];
    ClipAvx2(toMove, input);
    ClipAvx2(other, input + HIDDEN);
    alignas(32) std::uint8_t hidden1[LAYER1];
    DenseAvx2<2 * HIDDEN, LAYER1>(input, network.l1Weights.data(), network.l1Bias.data(), hidden1);
    alignas(32) std::uint8_t hidden2[LAYER2];
    DenseAvx2<LAYER1, LAYER2>(hidden1, network.l2Weights.data(), network.l2Bias.data(), hidden2);
    return Output(network, hidden2);
}

#endif

}  // namespace

bool Runs(LayerPath path)
{
    switch (path) {
    case LayerPath::Portable: return true;
    case LayerPath::Avx2:
#ifdef HADRIK_HAS_AVX2_PATH
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

LayerPath FastestLayerPath()
{
    return Runs(LayerPath::Avx2) ? LayerPath::Avx2 : LayerPath::Portable;
}

std::int32_t PropagateOn(LayerPath path, const Network& network, const Accumulator& toMove,
                         const Accumulator& other)
{
#ifdef HADRIK_HAS_AVX2_PATH
    if (path == LayerPath::Avx2) return PropagateAvx2(network, toMove, other);
#endif
    return PropagatePortable(network, toMove, other);
}

}  // namespace strong::nnue
