#pragma once
// Is the network reachable? Either a fixed answer (headless runs take it from settings.json's
// "network" value; the default is reachable) or a check of the machine's network interfaces.
namespace engine {

class Network {
 public:
  static bool IsReachable();
  // A fixed answer from now on.
  static void SetReachable(bool reachable);
  // Answers from the interfaces: reachable while one that is up, not loopback, has an address.
  // The answer is refreshed at most once a second.
  static void UseInterfaceCheck();
};

}  // namespace engine
