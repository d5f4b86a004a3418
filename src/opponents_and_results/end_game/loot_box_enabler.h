#pragma once
// Loot boxes belong to cohort Zoning: outside it the box deactivates itself when created.
#include "platform/scene/component.h"

namespace spire {

class LootBoxEnabler : public engine::Component {
 public:
  static bool IsInAB();

  void Awake() override;
};

}  // namespace spire
