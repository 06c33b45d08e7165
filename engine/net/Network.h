#pragma once

namespace engine {

class Runtime;

enum class NetworkReachability { NotReachable, Reachable };

// Per-runtime network state.
struct NetworkState {
    // What the platform reports about the device's network. The desktop build
    // has no such report and keeps the default; tests set NotReachable to play
    // an offline device. While NotReachable, HTTP requests of the runtime fail
    // with a connection error without touching the network.
    NetworkReachability reachability = NetworkReachability::Reachable;
};

// The device's network as the current runtime sees it.
class Network {
  public:
    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
};

}  // namespace engine
