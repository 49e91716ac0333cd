#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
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

// What a network's largest sums with its biases may reach, at the edge of each bound: the largest
// safe bias is taken, one more is refused with the layer named, and the 32-bit limit a trainer's
// clipping writes is refused everywhere.
TEST(NnueFile, RefusesBiasesAndWeightsWhoseSumsCanOverflow)
{
    constexpr std::int32_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();
    // Column 0 of king square 0: eleven weights of 2,000 and the bias fill 16 bits exactly.
    const auto fullColumn = [](Network& n, int bias) {
        for (int feature = 0; feature < MAX_ACTIVE_INPUTS; ++feature)
            n.ftWeights[std::size_t(feature) * HIDDEN] = 2000;
        n.ftBias[0] = std::int16_t(bias);
    };
    struct Case {
        const char* name;
        std::function<void(Network&)> change;
        const char* refusal;  // null: the network is taken
    };
    const std::vector<Case> cases = {
        {"layer 1 bias at the 32-bit limit", [](Network& n) { n.l1Bias[5] = INT32_LIMIT; },
         "layer 1 bias 5"},
        {"layer 1 bias at its bound",
         [](Network& n) { n.l1Bias[5] = std::int32_t(MaxDenseBias(MAX_LAYER1_SUM)); }, nullptr},
        {"layer 1 bias past its bound",
         [](Network& n) { n.l1Bias[5] = std::int32_t(-MaxDenseBias(MAX_LAYER1_SUM) - 1); },
         "layer 1 bias 5"},
        {"layer 2 bias at its bound",
         [](Network& n) { n.l2Bias[31] = std::int32_t(-MaxDenseBias(MAX_LAYER2_SUM)); }, nullptr},
        {"layer 2 bias past its bound",
         [](Network& n) { n.l2Bias[31] = std::int32_t(MaxDenseBias(MAX_LAYER2_SUM) + 1); },
         "layer 2 bias 31"},
        {"output bias at the 32-bit limit",
         [](Network& n) { n.outBias = std::numeric_limits<std::int32_t>::min(); }, "output bias"},
        {"output bias at its bound",
         [](Network& n) { n.outBias = std::int32_t(MAX_SUM_WITH_BIAS - MAX_OUTPUT_SUM); }, nullptr},
        {"first layer's column at 16 bits", [&](Network& n) { fullColumn(n, 32767 - 22000); },
         nullptr},
        {"first layer's column past 16 bits", [&](Network& n) { fullColumn(n, 32768 - 22000); },
         "first layer's value 0"},
    };
    for (const Case& c : cases) {
        Network n = TestNetwork();
        c.change(n);
        const std::vector<unsigned char> bytes = NetworkBytes(n);
        std::string error;
        const auto read = ParseNetwork(bytes.data(), bytes.size(), error);
        if (!c.refusal) {
            EXPECT_TRUE(read) << c.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(error.find("overflow"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
    }
}

// The largest safe biases against the largest sums of their layers, each layer at its positive
// extreme and then, in turn, at its negative one: every path still makes the sums of 64-bit
// arithmetic (the sanitizer build also sees any signed overflow on the way).
TEST(NnueInference, TheLargestSafeBiasesMeetTheLargestSumsWithoutOverflow)
{
    enum Layer { NONE, FIRST, SECOND, OUTPUT };
    for (const Layer negative : {NONE, FIRST, SECOND, OUTPUT}) {
        const int sign1 = negative == FIRST ? -1 : 1;
        const int sign2 = negative == SECOND ? -1 : 1;
        const int signOut = negative == OUTPUT ? -1 : 1;
        Network n = TestNetwork();
        std::fill(n.l1Weights.begin(), n.l1Weights.end(), std::int8_t(sign1 > 0 ? 127 : -128));
        std::fill(n.l2Weights.begin(), n.l2Weights.end(), std::int8_t(sign2 > 0 ? 127 : -128));
        std::fill(n.outWeights.begin(), n.outWeights.end(),
                  std::int16_t(signOut > 0 ? 32767 : -32768));
        std::fill(n.l1Bias.begin(), n.l1Bias.end(),
                  std::int32_t(sign1 * MaxDenseBias(MAX_LAYER1_SUM)));
        std::fill(n.l2Bias.begin(), n.l2Bias.end(),
                  std::int32_t(sign2 * MaxDenseBias(MAX_LAYER2_SUM)));
        n.outBias = std::int32_t(signOut * (MAX_SUM_WITH_BIAS - MAX_OUTPUT_SUM));
        const std::vector<unsigned char> bytes = NetworkBytes(n);
        std::string error;
        ASSERT_TRUE(ParseNetwork(bytes.data(), bytes.size(), error)) << error;
        Accumulator full;
        std::fill(std::begin(full.values), std::end(full.values), std::int16_t(ACTIVATION_ONE));
        // Each layer's sum and bias, rounded and clipped as the layers do, in 64 bits.
        const auto activation = [](std::int64_t sum, std::int64_t bias) {
            return std::clamp<std::int64_t>((sum + bias + WEIGHT_SCALE / 2) >> WEIGHT_SHIFT, 0,
                                            ACTIVATION_ONE);
        };
        const std::int64_t a1 =
            activation(std::int64_t(2 * HIDDEN) * ACTIVATION_ONE * n.l1Weights[0], n.l1Bias[0]);
        const std::int64_t a2 = activation(LAYER1 * a1 * n.l2Weights[0], n.l2Bias[0]);
        const std::int64_t expected = n.outBias + LAYER2 * a2 * n.outWeights[0];
        for (LayerPath path : {LayerPath::Portable, LayerPath::Avx2}) {
            if (!Runs(path)) continue;
            EXPECT_EQ(PropagateOn(path, n, full, full), expected) << "negative layer " << negative;
        }
    }
}

// Files that are no network are refused at once, named, whatever they are: what cannot be
// opened, a FIFO no one writes to (which a blocking open waits on for ever), a directory, devices
// (one without end), a cut file and one far longer than a network.
TEST(NnueFile, RefusesWhatIsNoNetworkFileWithoutWaiting)
{
    const std::string dir = testing::TempDir() + "nnue_hostile_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string fifo = dir + "/fifo.nnue";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<unsigned char> good = NetworkBytes(TestNetwork());
    const auto write = [&dir](const char* name, const std::vector<unsigned char>& bytes) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    std::vector<unsigned char> longer = good;
    longer.resize(4 * good.size(), 1);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", dir + "/missing.nnue", "cannot open"},
        {"FIFO", fifo, "not a regular file"},
        {"directory", dir, "not a regular file"},
        {"endless device", "/dev/zero", "not a regular file"},
        {"empty device", "/dev/null", "not a regular file"},
        {"cut file", write("cut.nnue", {good.begin(), good.begin() + 1000}), "truncated"},
        {"four networks long", write("long.nnue", longer), "longer"},
    };
    for (const Case& c : cases) {
        auto load = std::async(std::launch::async, [&c] {
            std::string error;
            const bool read = LoadNetworkFile(c.path, error) != nullptr;
            return std::make_pair(read, error);
        });
        // Bounded, only to turn a hang into a failure: a writer's open releases a waiting reader.
        if (load.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": still waiting on the file";
            close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        }
        const auto [read, error] = load.get();
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(LoadNetworkFile(write("good.nnue", good), error)) << error;
    std::remove(fifo.c_str());
    for (const char* name : {"cut.nnue", "long.nnue", "good.nnue"})
        std::remove((dir + "/" + name).c_str());
    rmdir(dir.c_str());
}
