#pragma once
// The player's fever gauge under the new fever rules; disabled for good outside their cohorts.
#include "foundation/singleton.h"
#include "race/fever/fever_gauge.h"

namespace spire {

class FeverManager : public Singleton<FeverManager>, public FeverGauge {
 public:
  // The new fever rules are on: cohort ManyBombsFever or the combined experiment.
  static bool IsInAB();

  bool IsPlayersGauge() const override { return true; }
  // Does nothing outside the new-rules cohorts.
  void SetEnabled(bool enabled) override;

  void Awake() override;
  void Update() override;
};

}  // namespace spire
