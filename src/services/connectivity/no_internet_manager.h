#pragma once
// From the third level on the game needs the network: while there is none, touches are ignored and a
// popup says so. Every input handler asks ShouldContinueGame before acting on a touch.
#include "foundation/singleton.h"

namespace spire {

class NoInternetManager : public Singleton<NoInternetManager> {
 public:
  // True without a manager; otherwise while the network is reachable or the check does not apply yet.
  static bool ShouldContinueGame();
  static bool IsInternetReachable();
  bool IsProperLevelForNoInternet() const;
};

}  // namespace spire
