#include "engine/strong/nnue/network.h"

// The bytes of the repository's network file, written into a source at build time.
extern const unsigned char embeddedNetwork[];
extern const std::size_t embeddedNetworkSize;

namespace strong::nnue {

std::shared_ptr<const Network> EmbeddedNetwork()
{
    static const std::shared_ptr<const Network> network = [] {
        std::string error;
        return ParseNetwork(embeddedNetwork, embeddedNetworkSize, error);
    }();
    return network;
}

std::shared_ptr<const Network> NamedNetwork(const std::string& name, std::string& error)
{
    if (name != BUILT_IN_NETWORK) return LoadNetworkFile(name, error);
    auto network = EmbeddedNetwork();
    if (!network) error = "the built-in network is missing";
    return network;
}

}  // namespace strong::nnue
