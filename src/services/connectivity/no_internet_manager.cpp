/*
 * Decides whether play may go on without a network and brings the popup in line with that decision
 * on a mouse press. The static check reads the singleton, the network state and the level provider
 * afresh each time, so no result is cached.
 */
#include "services/connectivity/no_internet_manager.h"

#include "platform/input/input.h"
#include "platform/net/network.h"
#include "services/connectivity/no_internet_popup.h"
#include "services/connectivity/no_internet_proper_level_provider.h"

namespace spire {

void NoInternetManager::Configure(NoInternetPopup* popup, NoInternetProperLevelProvider* provider) {
  _noInternetPopup = popup;
  _noInternetProperLevelProvider = provider;
}

bool NoInternetManager::ShouldContinueGame() {
  NoInternetManager* manager = Instance();
  if (!manager) return true;
  return IsInternetReachable() || !manager->IsProperLevelForNoInternet();
}

bool NoInternetManager::IsInternetReachable() { return engine::Network::IsReachable(); }

// A provider that is unset or gone counts as "does not apply", so play is not held back.
bool NoInternetManager::IsProperLevelForNoInternet() const {
  NoInternetProperLevelProvider* provider = _noInternetProperLevelProvider.Get();
  return provider && provider->IsProperLevelForNoInternet();
}

void NoInternetManager::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  NoInternetPopup* popup = _noInternetPopup.Get();
  if (!popup) return;
  const bool shouldContinue = ShouldContinueGame();
  // Acts only when popup and decision disagree, so repeated presses do not show or hide it again.
  if (shouldContinue && popup->IsShown())
    popup->Hide();
  else if (!shouldContinue && !popup->IsShown())
    popup->Show();
}

}  // namespace spire
