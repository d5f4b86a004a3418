#pragma once
// From the third level on the game needs the network: while there is none, touches are ignored and a
// popup says so. Every input handler asks ShouldContinueGame before acting on a touch.
#include "foundation/singleton.h"
#include "platform/scene/object.h"

namespace spire {

class NoInternetPopup;
class NoInternetProperLevelProvider;

class NoInternetManager : public Singleton<NoInternetManager> {
 public:
  void Configure(NoInternetPopup* popup, NoInternetProperLevelProvider* provider);

  // True without a manager; otherwise while the network is reachable or the check does not apply yet.
  static bool ShouldContinueGame();
  static bool IsInternetReachable();
  bool IsProperLevelForNoInternet() const;

  // Each new press shows the popup while play is held back and hides it once play may go on.
  void Update() override;

 private:
  engine::Ref<NoInternetPopup> _noInternetPopup;
  engine::Ref<NoInternetProperLevelProvider> _noInternetProperLevelProvider;
};

}  // namespace spire
