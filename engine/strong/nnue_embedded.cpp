#include "engine/strong/nnue_network.h"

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

}  // namespace strong::nnue
