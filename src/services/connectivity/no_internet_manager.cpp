#include "services/connectivity/no_internet_manager.h"

#include "platform/net/network.h"

namespace spire {

bool NoInternetManager::ShouldContinueGame() {
  NoInternetManager* manager = Instance();
  if (!manager) return true;
  return IsInternetReachable() || !manager->IsProperLevelForNoInternet();
}

bool NoInternetManager::IsInternetReachable() { return engine::Network::IsReachable(); }

// First cut: the level threshold and its popup come next.
bool NoInternetManager::IsProperLevelForNoInternet() const { return false; }

}  // namespace spire
