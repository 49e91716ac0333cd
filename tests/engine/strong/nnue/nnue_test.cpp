#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/strong/nnue/eval.h"
#include "engine/strong/nnue/layers.h"
#include "tests/engine/strong/nnue/random_network.h"
#include "tests/support/positions.h"

using namespace strong;
using namespace strong::nnue;

namespace {

const Network& TestNetwork()
{
    static const Network network = RandomNetwork(7);
    return network;
}

bool Same(const Accumulator& a, const Accumulator& b)
{
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

std::vector<SMove> LegalMoves(SPosition& s)
{
    MoveList list;
    s.GenerateLegal(list);
    return {list.moves, list.moves + list.size};
}

// The network's value in plain floating point: the integer weights at their scales, no rounding
// between the layers.
double FloatValue(const Network& n, const SPosition& s)
{
    std::vector<double> views[2];
    for (int view = 0; view < 2; ++view) {
        std::vector<double>& acc = views[view];
        acc.assign(HIDDEN, 0.0);
        const auto add = [&](int feature) {
            const int input = InputOf(view, s.KingSquare(view), feature);
            for (int i = 0; i < HIDDEN; ++i)
                acc[i] += n.ftWeights[std::size_t(input) * HIDDEN + i] / double(ACTIVATION_ONE);
        };
        for (int i = 0; i < HIDDEN; ++i) acc[i] = n.ftBias[i] / double(ACTIVATION_ONE);
        for (int square = 0; square < SQUARES; ++square)
            if (s.PieceAt(square) && square != s.KingSquare(view))
                add(BoardFeature(view, s.PieceAt(square), square));
        for (int owner = 0; owner < 2; ++owner)
            for (int type = FU; type <= KI; ++type)
                for (int count = 1; count <= std::min(s.InHand(owner, type), HAND_MAX_COUNT);
                     ++count)
                    add(HandFeature(view, owner, type, count));
    }
    std::vector<double> input;
    for (int view : {s.Side(), s.Side() ^ 1})
        for (double v : views[view]) input.push_back(std::clamp(v, 0.0, 1.0));
    const auto layer = [](const std::vector<double>& in, const std::vector<std::int8_t>& w,
                          const std::vector<std::int32_t>& bias) {
        std::vector<double> out(bias.size());
        for (std::size_t o = 0; o < out.size(); ++o) {
            double sum = bias[o] / double(ACTIVATION_ONE * WEIGHT_SCALE);
            for (std::size_t i = 0; i < in.size(); ++i)
                sum += in[i] * w[o * in.size() + i] / double(WEIGHT_SCALE);
            out[o] = std::clamp(sum, 0.0, 1.0);
        }
        return out;
    };
    const std::vector<double> hidden2 =
        layer(layer(input, n.l1Weights, n.l1Bias), n.l2Weights, n.l2Bias);
    double out = n.outBias / double(ACTIVATION_ONE * OUTPUT_WEIGHT_SCALE);
    for (int i = 0; i < LAYER2; ++i)
        out += hidden2[i] * n.outWeights[i] / double(OUTPUT_WEIGHT_SCALE);
    return out * n.valueScale;
}

// How far the integer value may stray from the float one: each hidden layer rounds its outputs
// to half a step, and the later layers carry the earlier rounding on by their weights' sizes; the
// last division drops under a centipawn.
double QuantizationBound(const Network& n)
{
    const double step = 0.5 / ACTIVATION_ONE;
    double bound = 0;
    for (int o = 0; o < LAYER2; ++o) {
        double carried = 0;
        for (int i = 0; i < LAYER1; ++i)
            carried += std::abs(n.l2Weights[std::size_t(o) * LAYER1 + i]) / double(WEIGHT_SCALE);
        bound += std::abs(n.outWeights[o]) / double(OUTPUT_WEIGHT_SCALE) * (carried * step + step);
    }
    return bound * n.valueScale + 1;
}

// The position with the board turned half round and the colours swapped.
Position Mirrored(const Position& p)
{
    BoardCodes codes, mirrored{};
    HandCounts hands, swapped{};
    p.GetBoard(codes, hands);
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y)
            if (codes[x][y] >= FIRST_PIECE_CODE)
                mirrored[BOARD_SIZE - 1 - x][BOARD_SIZE - 1 - y] = codes[x][y] ^ 1;
    for (int type = FU; type <= KI; ++type)
        for (int side = 0; side < 2; ++side)
            swapped[PieceCode(type, side ^ 1)] = hands[PieceCode(type, side)];
    Position m;
    m.SetBoard(mirrored, swapped);
    m.SetSideToMove(p.SideToMove() ^ 1);
    return m;
}

const char* const STARTS[] = {
    "startpos",
    "sfen rbsgk/4p/5/P4/KGSBR w - 2",
    "sfen 2k2/5/5/5/2K2 b GSBRPgsbrp 1",
    "sfen k4/2+P2/1s3/2B2/4K b RGSrgp 1",
};

}  // namespace

// Random games with take-backs, from positions with and without pieces in hand: after every step
// the accumulators kept along the line equal ones computed from scratch, for both views. Some
// steps are not looked at, so that an update spans several moves.
TEST(NnueAccumulator, KeptMoveByMoveEqualsFromScratch)
{
    int captures = 0, drops = 0, promotions = 0, kingMoves = 0, takeBacks = 0, checked = 0;
    for (const char* start : STARTS)
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(start) + " seed " + std::to_string(seed));
            SPosition s;
            ASSERT_TRUE(s.Set(PositionFrom(start)));
            AccumulatorStack stack;
            std::mt19937 random(seed);
            int made = 0;
            for (int step = 0; step < 160; ++step) {
                const std::vector<SMove> moves = LegalMoves(s);
                if (made > 0 && (moves.empty() || random() % 4 == 0)) {
                    s.Unmake();
                    --made;
                    ++takeBacks;
                } else if (!moves.empty()) {
                    const SMove m = moves[random() % moves.size()];
                    captures += !IsDropMove(m) && s.PieceAt(ToOf(m)) != 0;
                    drops += IsDropMove(m);
                    promotions += PromotesMove(m);
                    kingMoves += !IsDropMove(m) && TypeOf(s.PieceAt(FromOf(m))) == OU;
                    s.Make(m);
                    ++made;
                }
                if (random() % 3 == 0) continue;
                for (int view = 0; view < 2; ++view) {
                    Accumulator fresh;
                    RefreshAccumulator(TestNetwork(), s, view, fresh);
                    ASSERT_TRUE(Same(stack.Current(TestNetwork(), s, view), fresh))
                        << "step " << step << " view " << view;
                }
                ++checked;
            }
        }
    EXPECT_GT(captures, 20);
    EXPECT_GT(drops, 20);
    EXPECT_GT(promotions, 5);
    EXPECT_GT(kingMoves, 20);
    EXPECT_GT(takeBacks, 50);
    EXPECT_GT(checked, 500);
}

// The positions of a random game from each of STARTS, at most 40 plies long.
std::vector<Position> RandomGamePositions()
{
    std::vector<Position> positions;
    for (const char* start : STARTS) {
        Position p = PositionFrom(start);
        std::mt19937 random(11);
        for (int ply = 0; ply < 40 && !p.IsMated(); ++ply) {
            positions.push_back(p);
            SPosition s;
            if (!s.Set(p)) break;
            const std::vector<SMove> moves = LegalMoves(s);
            if (moves.empty()) break;
            p.MakeMove(ToRulesMove(moves[random() % moves.size()]));
        }
    }
    return positions;
}

// The integer inference against the float one of the same weights, on positions of random games.
TEST(NnueInference, AgreesWithFloatWithinTheBound)
{
    const Network& n = TestNetwork();
    const double bound = QuantizationBound(n);
    double low = 1e9, high = -1e9, worst = 0;
    const std::vector<Position> positions = RandomGamePositions();
    for (const Position& p : positions) {
        SPosition s;
        ASSERT_TRUE(s.Set(p));
        AccumulatorStack stack;
        const int value = Evaluate(n, stack, s);
        const double exact = FloatValue(n, s);
        EXPECT_LE(std::abs(value - exact), bound) << ToSfen(p);
        worst = std::max(worst, std::abs(value - exact));
        low = std::min(low, exact);
        high = std::max(high, exact);
    }
    EXPECT_GT(positions.size(), 80u);
    // The values spread well beyond the bound, so the comparison can tell a fault.
    EXPECT_GT(high - low, 4 * bound) << "bound " << bound << " worst " << worst;
}

// Every layer path this processor runs makes the portable path's sums: on random weights of the
// whole byte range, on accumulators beyond both clipping bounds, and on the largest byte
// products (every activation 127, every weight -128 or 127), where a path that saturated its
// 16-bit pair sums would come out lower.
TEST(NnueInference, EveryLayerPathMakesThePortableSums)
{
    Network n = TestNetwork();
    std::mt19937 random(11);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Accumulator a, b;
    for (int round = 0; round < 40; ++round) {
        const bool extreme = round < 2;
        const int weight = round == 0 ? -128 : 127;
        for (auto& w : n.l1Weights) w = std::int8_t(extreme ? weight : uniform(-128, 127));
        for (auto& w : n.l2Weights) w = std::int8_t(extreme ? weight : uniform(-128, 127));
        for (int i = 0; i < HIDDEN; ++i) {
            a.values[i] = std::int16_t(extreme ? 300 : uniform(-400, 400));
            b.values[i] = std::int16_t(extreme ? 127 : uniform(-400, 400));
        }
        // Biases that bring the extreme sums back into the activations' range.
        const std::int32_t full1 = 2 * HIDDEN * ACTIVATION_ONE * weight;
        const std::int32_t full2 = LAYER1 * 60 * weight;
        for (auto& bias : n.l1Bias)
            bias = extreme ? 60 * WEIGHT_SCALE - full1 : uniform(-4000, 4000);
        for (auto& bias : n.l2Bias)
            bias = extreme ? 50 * WEIGHT_SCALE - full2 : uniform(-4000, 4000);
        const std::int32_t expected = PropagateOn(LayerPath::Portable, n, a, b);
        if (extreme) {
            std::int32_t fifties = n.outBias;
            for (std::int16_t w : n.outWeights) fifties += 50 * w;
            ASSERT_EQ(expected, fifties) << "the portable path's own sums, round " << round;
        }
        for (LayerPath path : {LayerPath::Avx2}) {
            if (!Runs(path)) continue;
            EXPECT_EQ(PropagateOn(path, n, a, b), expected) << "round " << round;
        }
    }
    EXPECT_TRUE(Runs(LayerPath::Portable));
    EXPECT_TRUE(Runs(FastestLayerPath()));
}

// A position and its colour-swapped mirror get one value for the side to move.
TEST(NnueInference, AMirroredPositionHasTheSameValue)
{
    const Network& n = TestNetwork();
    for (const Position& p : RandomGamePositions()) {
        SPosition s, mirror;
        ASSERT_TRUE(s.Set(p));
        ASSERT_TRUE(mirror.Set(Mirrored(p)));
        AccumulatorStack stack, mirrorStack;
        EXPECT_EQ(Evaluate(n, mirrorStack, mirror), Evaluate(n, stack, s)) << ToSfen(p);
    }
}

// A sound file reads back to the same network.
TEST(NnueFile, ASoundFileReadsBackToTheSameNetwork)
{
    const std::vector<unsigned char> good = NetworkBytes(TestNetwork());
    std::string error;
    const auto back = ParseNetwork(good.data(), good.size(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(NetworkBytes(*back), good);
}

// Each fault of a file is refused with a reason.
TEST(NnueFile, RefusesEachBadFileWithItsReason)
{
    const std::vector<unsigned char> good = NetworkBytes(TestNetwork());
    std::string error;
    const auto changed = [&good](std::size_t at, unsigned char value) {
        std::vector<unsigned char> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct BadFile {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const std::vector<BadFile> bad = {
        {"empty", {}, "wrong header"},
        {"other magic", changed(0, 'X'), "wrong header"},
        {"other version", changed(8, 2), "version"},
        {"other inputs", changed(12, 1), "sizes"},
        {"other hidden size", changed(16, 0), "sizes"},
        {"other layer size", changed(24, 16), "sizes"},
        {"zero value scale", std::vector<unsigned char>(), "scale"},
        {"header cut", std::vector<unsigned char>(good.begin(), good.begin() + 20), "truncated"},
        {"weights cut", std::vector<unsigned char>(good.begin(), good.end() - 1), "truncated"},
        {"bytes after",
         [&good] {
             auto longer = good;
             longer.push_back(0);
             return longer;
         }(),
         "longer"},
    };
    for (BadFile file : bad) {
        if (std::string(file.name) == "zero value scale") {
            file.bytes = good;
            std::fill(file.bytes.begin() + 28, file.bytes.begin() + 32, 0);
        }
        error.clear();
        EXPECT_FALSE(ParseNetwork(file.bytes.data(), file.bytes.size(), error)) << file.name;
        EXPECT_NE(error.find(file.reason), std::string::npos) << file.name << ": " << error;
    }
    error.clear();
    EXPECT_FALSE(LoadNetworkFile("/nonexistent/network.nnue", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// The network the programs carry reads, and its name stands for it where a file is asked for.
TEST(NnueFile, TheBuiltInNetworkReadsUnderItsName)
{
    ASSERT_TRUE(EmbeddedNetwork()) << "the built-in network does not read";
    std::string error;
    EXPECT_EQ(NamedNetwork(BUILT_IN_NETWORK, error), EmbeddedNetwork()) << error;
    EXPECT_FALSE(NamedNetwork("/nonexistent/" + std::string(BUILT_IN_NETWORK), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
