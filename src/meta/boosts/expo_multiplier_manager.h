#pragma once
// The exhibition's boosts (coin generation speed, coin capacity), written into the ExpoMultiplierMapper.
#include "meta/boosts/multiplier_manager.h"

namespace spire {

class ExpoMultiplierManager : public MultiplierManager {
 public:
  static ExpoMultiplierManager* Instance() { return static_cast<ExpoMultiplierManager*>(instance.Get()); }

 protected:
  engine::Ref<MultiplierManager>& Recorded() override { return instance; }

 private:
  static inline engine::Ref<MultiplierManager> instance;
};

}  // namespace spire
