#pragma once
// The workshop's boosts (knife speed, knife power), written into the WorkshopMultiplierMapper.
#include "meta/boosts/multiplier_manager.h"

namespace spire {

class WorkshopMultiplierManager : public MultiplierManager {
 public:
  static WorkshopMultiplierManager* Instance() { return static_cast<WorkshopMultiplierManager*>(_recorded.Get()); }

 protected:
  engine::Ref<MultiplierManager>& Recorded() override { return _recorded; }

 private:
  static inline engine::Ref<MultiplierManager> _recorded;
};

}  // namespace spire
