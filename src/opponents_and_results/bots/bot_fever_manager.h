#pragma once
// The one fever gauge every bot lane shares under the new fever rules: all bots fill it and enter fever
// together. It drains outside fever only while the player's screen is released.
#include "foundation/singleton.h"
#include "race/fever/fever_gauge.h"

namespace spire {

class BotFeverManager : public Singleton<BotFeverManager>, public FeverGauge {
 public:
  bool IsPlayersGauge() const override { return false; }

  void Update() override;
};

}  // namespace spire
