#pragma once
// The exhibition's boost panel (coin generation speed, coin capacity).
#include "meta/boosts/expo_multiplier_manager.h"
#include "meta/boosts/multiplier_ui_controller.h"

namespace spire {

class ExpoMultiplierUIController : public MultiplierUIController {
 protected:
  MultiplierManager* FindManager() const override { return ExpoMultiplierManager::Instance(); }
};

}  // namespace spire
