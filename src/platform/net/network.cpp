/*
 * Answers reachability from one cached flag shared by the three methods. SetReachable pins the
 * flag, while UseInterfaceCheck lets IsReachable refresh it by an interface scan once it is a
 * second old. The setter called last decides the mode.
 */
#include "platform/net/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

namespace engine {

namespace {

enum class Mode { Fixed, Interfaces };
Mode g_mode = Mode::Fixed;
bool g_reachable = true;
std::chrono::steady_clock::time_point g_checkedAt;

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before its
    // family is read.
    if (!entry->ifa_addr) continue;
    int family = entry->ifa_addr->sa_family;
    unsigned flags = entry->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Network::IsReachable() {
  if (g_mode == Mode::Interfaces) {
    auto now = std::chrono::steady_clock::now();
    if (now - g_checkedAt >= std::chrono::seconds(1)) {
      g_reachable = AnyInterfaceUp();
      g_checkedAt = now;
    }
  }
  return g_reachable;
}

void Network::SetReachable(bool reachable) {
  g_mode = Mode::Fixed;
  g_reachable = reachable;
}

void Network::UseInterfaceCheck() {
  g_mode = Mode::Interfaces;
  // Back to the clock's epoch, so a recent scan does not hold up the next one.
  g_checkedAt = {};
}

}  // namespace engine
