/*
 * Turns networks into file bytes and back, and refuses those whose integer sums could overflow
 * during evaluation. LoadNetworkFile reads a file into memory and passes it to ParseNetwork, which
 * checks the header, fills the weights in the order NetworkBytes writes them and asks OverflowOf
 * for a verdict before handing the network out. The evaluation does its sums without overflow
 * checks, so it depends on that verdict. Each failure gives null and a reason in error.
 */
#include "engine/strong/nnue/network.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace strong::nnue {

namespace {

// Reads little-endian values in order; any read past the end marks the reader short.
class Reader {
public:
    // The reader keeps a pointer and not a copy, so the bytes must outlive it.
    Reader(const unsigned char* bytes, std::size_t count) : data(bytes), size(count) {}
    bool Short() const { return shortRead; }
    bool AtEnd() const { return at == size; }

    template <typename T>
    T Next()
    {
        // The position never passes size, so the subtraction cannot wrap. A short read moves to
        // the end, which makes every later read short too and lets callers read a whole run of
        // values before asking Short once.
        if (size - at < sizeof(T)) {
            shortRead = true;
            at = size;
            return T{};
        }
        // The value is built unsigned and converted at the end, so the sign comes from the top
        // byte: FE FF read as 16 bits is 0xFFFE, which becomes -2.
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= std::make_unsigned_t<T>(data[at + i]) << (8 * i);
        at += sizeof(T);
        return T(value);
    }

    template <typename T>
    void Fill(std::vector<T>& values, std::size_t count)
    {
        values.resize(count);
        for (T& v : values) v = Next<T>();
    }

private:
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
    bool shortRead = false;
};

// The counterpart of Reader: appends integers low byte first whatever the machine's own byte
// order, so -2 in 16 bits goes out as FE FF.
class Writer {
public:
    template <typename T>
    void Put(T value)
    {
        const auto bits = std::make_unsigned_t<T>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes.push_back((unsigned char)(bits >> (8 * i)));
    }
    template <typename T>
    void PutAll(const std::vector<T>& values)
    {
        for (T v : values) Put(v);
    }
    std::vector<unsigned char> bytes;
};

// The first bias of a dense layer past the magnitude its sums allow, or -1.
int BiasPast(const std::vector<std::int32_t>& biases, std::int64_t limit)
{
    for (std::size_t i = 0; i < biases.size(); ++i)
        if (std::abs(std::int64_t(biases[i])) > limit) return int(i);
    return -1;
}

// Why the network's sums could leave their integer types on some position, or empty: the
// accumulator's 16 bits (its bias with the largest weights a position can switch on in each
// column, for every king square) and the dense layers' 32 bits (their largest sums with the bias).
std::string OverflowOf(const Network& network)
{
    std::vector<std::int64_t> magnitudes(FEATURES_PER_KING);
    for (int king = 0; king < SQUARES; ++king)
        for (int column = 0; column < HIDDEN; ++column) {
            // A view's active inputs all lie in the block of its king's square, so each block is
            // judged alone. The array is refilled for each column because the partial sort below
            // reorders it.
            for (int feature = 0; feature < FEATURES_PER_KING; ++feature)
                magnitudes[feature] = std::abs(std::int64_t(
                    network.ftWeights[std::size_t(king * FEATURES_PER_KING + feature) * HIDDEN +
                                      column]));
            std::partial_sort(magnitudes.begin(), magnitudes.begin() + MAX_ACTIVE_INPUTS,
                              magnitudes.end(), std::greater<>());
            // With a bias of 200, eleven weights of 2900 reach 32100 and pass, while eleven of
            // 3000 reach 33200 and are refused. Using magnitudes makes the bound hold for any
            // signs and any order of adding, so it also covers the steps of an incremental update.
            // The eleven largest need not be possible together on a board.
            std::int64_t reach = std::abs(std::int64_t(network.ftBias[column]));
            for (int k = 0; k < MAX_ACTIVE_INPUTS; ++k) reach += magnitudes[k];
            if (reach > MAX_ACCUMULATOR)
                return "first layer's value " + std::to_string(column) + " can reach " +
                       std::to_string(reach) + " past 16 bits (king square " +
                       std::to_string(king) + ")";
        }
    const auto biasFault = [](const std::vector<std::int32_t>& biases, std::int64_t limit,
                              const char* layer) -> std::string {
        const int past = BiasPast(biases, limit);
        if (past < 0) return {};
        return std::string(layer) + " bias " + std::to_string(past) + " is " +
               std::to_string(biases[past]) + ", past the +-" + std::to_string(limit) +
               " its sums allow";
    };
    // The dense weights need no scan, as their types already bound the sums. Layer 1 reaches at
    // most 256 * 127 * 128 = 4161536, which leaves 2143322079 for the bias after the rounding term
    // of 32.
    if (std::string fault = biasFault(network.l1Bias, MaxDenseBias(MAX_LAYER1_SUM), "layer 1");
        !fault.empty())
        return fault;
    if (std::string fault = biasFault(network.l2Bias, MaxDenseBias(MAX_LAYER2_SUM), "layer 2");
        !fault.empty())
        return fault;
    // The output sum is not rounded, so its limit has no rounding term, unlike MaxDenseBias.
    return biasFault({network.outBias}, MAX_SUM_WITH_BIAS - MAX_OUTPUT_SUM, "output");
}

}  // namespace

std::vector<unsigned char> NetworkBytes(const Network& network)
{
    // The order of the parts is the file format and must match the reads in ParseNetwork. No
    // lengths are written for the vectors, so they must already have the sizes given in Network.
    Writer out;
    out.bytes.assign(FILE_MAGIC, FILE_MAGIC + sizeof FILE_MAGIC);
    for (const std::uint32_t size : {FILE_VERSION, std::uint32_t(INPUTS), std::uint32_t(HIDDEN),
                                     std::uint32_t(LAYER1), std::uint32_t(LAYER2)})
        out.Put(size);
    out.Put(network.valueScale);
    out.PutAll(network.ftBias);
    out.PutAll(network.ftWeights);
    out.PutAll(network.l1Bias);
    out.PutAll(network.l1Weights);
    out.PutAll(network.l2Bias);
    out.PutAll(network.l2Weights);
    out.Put(network.outBias);
    out.PutAll(network.outWeights);
    return out.bytes;
}

std::shared_ptr<const Network> ParseNetwork(const unsigned char* data, std::size_t size,
                                            std::string& error)
{
    // The size is tested first so that memcmp does not read past short data.
    if (size < sizeof FILE_MAGIC || std::memcmp(data, FILE_MAGIC, sizeof FILE_MAGIC) != 0) {
        error = "not a network file (wrong header)";
        return nullptr;
    }
    Reader in(data + sizeof FILE_MAGIC, size - sizeof FILE_MAGIC);
    const auto version = in.Next<std::uint32_t>();
    const auto inputs = in.Next<std::uint32_t>();
    const auto hidden = in.Next<std::uint32_t>();
    const auto layer1 = in.Next<std::uint32_t>();
    const auto layer2 = in.Next<std::uint32_t>();
    auto network = std::make_shared<Network>();
    network->valueScale = in.Next<std::int32_t>();
    // Tested before the fields are judged, since a missing field reads as zero and would be
    // reported as a wrong version or size.
    if (in.Short()) {
        error = "truncated network file (header)";
        return nullptr;
    }
    if (version != FILE_VERSION) {
        error = "network file version " + std::to_string(version) + ", expected " +
                std::to_string(FILE_VERSION);
        return nullptr;
    }
    if (inputs != INPUTS || hidden != HIDDEN || layer1 != LAYER1 || layer2 != LAYER2) {
        error = "network sizes " + std::to_string(inputs) + "x" + std::to_string(hidden) + "-" +
                std::to_string(layer1) + "-" + std::to_string(layer2) + ", expected " +
                std::to_string(INPUTS) + "x" + std::to_string(HIDDEN) + "-" +
                std::to_string(LAYER1) + "-" + std::to_string(LAYER2);
        return nullptr;
    }
    // The upper bound also keeps Evaluate's product small: a 32-bit output times 100000 is about
    // 2.1e14, well inside 64 bits.
    if (network->valueScale <= 0 || network->valueScale > 100000) {
        error = "network value scale out of range";
        return nullptr;
    }
    in.Fill(network->ftBias, HIDDEN);
    in.Fill(network->ftWeights, std::size_t(INPUTS) * HIDDEN);
    in.Fill(network->l1Bias, LAYER1);
    in.Fill(network->l1Weights, std::size_t(LAYER1) * 2 * HIDDEN);
    in.Fill(network->l2Bias, LAYER2);
    in.Fill(network->l2Weights, std::size_t(LAYER2) * LAYER1);
    network->outBias = in.Next<std::int32_t>();
    in.Fill(network->outWeights, LAYER2);
    // This has to come before the AtEnd test, because a short read leaves the reader at the end
    // and would pass it.
    if (in.Short()) {
        error = "truncated network file (weights)";
        return nullptr;
    }
    if (!in.AtEnd()) {
        error = "network file longer than its sizes";
        return nullptr;
    }
    // Runs last because it indexes the vectors by the fixed sizes and needs them completely
    // filled.
    if (std::string fault = OverflowOf(*network); !fault.empty()) {
        error = "network's sums can overflow: " + fault;
        return nullptr;
    }
    return network;
}

std::shared_ptr<const Network> LoadNetworkFile(const std::string& path, std::string& error)
{
    // Opened without blocking, so that a FIFO or a device is refused rather than waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open network file '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    // Checking the open descriptor instead of the path ensures that the file tested is the one
    // read below.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = "network file '" + path + "' is not a regular file";
        return nullptr;
    }
    // One byte more than a network has tells a longer file from a whole one.
    std::vector<unsigned char> bytes(FILE_BYTES + 1);
    std::size_t size = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until the buffer is full
    // or the file ends; an interrupted call is simply repeated.
    while (size < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved because close may change errno before the message is built.
            const int fault = errno;
            close(fd);
            error = "cannot read network file '" + path + "': " + std::strerror(fault);
            return nullptr;
        }
        if (got == 0) break;
        size += std::size_t(got);
    }
    close(fd);
    // Passes the bytes actually read, not the buffer's length. A file that is too long fills the
    // extra byte, which ParseNetwork finds left over and refuses.
    auto network = ParseNetwork(bytes.data(), size, error);
    if (!network) error += " ('" + path + "')";
    return network;
}

}  // namespace strong::nnue
