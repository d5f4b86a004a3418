#pragma once
// The exhibition's boosts: index 0 the coin generation speed, any other the coin capacity. Class-wide, so
// the statue coin generators read them in every scene.
#include "meta/boosts/i_multiplier_mapper.h"
#include "platform/scene/component.h"

namespace spire {

class ExpoMultiplierMapper : public engine::Component, public IMultiplierMapper {
 public:
  static inline float speedMultiplier = 1.0f;
  static inline float capacityMultiplier = 1.0f;

  void SetMultiplier(int index, float value) override;
  float GetMultiplier(int index) const override;
};

}  // namespace spire
