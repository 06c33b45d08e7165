/*
 * Reads and writes reachability in a service of the current runtime, so each runtime keeps its own
 * value.
 */
#include "engine/net/Network.h"

#include "engine/core/Runtime.h"

namespace engine {

NetworkReachability Network::Reachability() {
    return Runtime::Current().Service<NetworkState>().reachability;
}

void Network::SetReachability(NetworkReachability reachability) {
    Runtime::Current().Service<NetworkState>().reachability = reachability;
}

}  // namespace engine
