#include "engine/strong/nnue/network.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace strong::nnue {

namespace {

// Reads little-endian values in order; any read past the end marks the reader short.
class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t count) : data(bytes), size(count) {}
    bool Short() const { return shortRead; }
    bool AtEnd() const { return at == size; }

    template <typename T>
    T Next()
    {
        if (size - at < sizeof(T)) {
            shortRead = true;
            at = size;
            return T{};
        }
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

}  // namespace

std::vector<unsigned char> NetworkBytes(const Network& network)
{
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
    if (in.Short()) {
        error = "truncated network file (weights)";
        return nullptr;
    }
    if (!in.AtEnd()) {
        error = "network file longer than its sizes";
        return nullptr;
    }
    return network;
}

std::shared_ptr<const Network> LoadNetworkFile(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open network file '" + path + "'";
        return nullptr;
    }
    // A network is a few MB; anything far larger is no network of this program.
    constexpr std::size_t MAX_BYTES = 64u << 20;
    std::vector<unsigned char> bytes;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + file.gcount());
        if (bytes.size() > MAX_BYTES) {
            error = "network file too large";
            return nullptr;
        }
    }
    if (file.bad()) {
        error = "cannot read network file '" + path + "'";
        return nullptr;
    }
    auto network = ParseNetwork(bytes.data(), bytes.size(), error);
    if (!network) error += " ('" + path + "')";
    return network;
}

}  // namespace strong::nnue
