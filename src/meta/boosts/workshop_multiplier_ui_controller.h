#pragma once
// The workshop's boost panel (knife speed, knife power).
#include "meta/boosts/multiplier_ui_controller.h"
#include "meta/boosts/workshop_multiplier_manager.h"

namespace spire {

class WorkshopMultiplierUIController : public MultiplierUIController {
 protected:
  MultiplierManager* FindManager() const override { return WorkshopMultiplierManager::Instance(); }
};

}  // namespace spire
