#pragma once
// The workshop knives' boosts: index 0 the speed, any other the power. The values are class-wide so the
// upgrades read them in every scene.
#include "meta/boosts/i_multiplier_mapper.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace spire {

class WorkshopMultiplierMapper : public engine::Component, public IMultiplierMapper {
 public:
  static inline float speedMultiplier = 1.0f;
  static inline float powerMultiplier = 1.0f;
  // Raised after the speed changes, so the upgrade centre re-applies it to the running knives at once.
  static inline engine::Event<> SpeedMultiplierChangedEvent;

  void SetMultiplier(int index, float value) override;
  float GetMultiplier(int index) const override;
};

}  // namespace spire
