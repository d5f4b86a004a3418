#pragma once
// Turns a tap on the 3D scene (pressed and released close together, not over the interface) into a ray
// from the main camera through the pointer, and taps the nearest WorldTapTarget it hits.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class WorldTapPicker : public engine::Component {
 public:
  // A press that moved farther than this (pixels) before its release was a drag, not a tap.
  static constexpr float MaxTapTravel = 30.0f;

  // Taps the target under `screenPosition` (pixels, y from the bottom); false when none is hit.
  static bool TapAt(engine::Vector2 screenPosition);

  void Update() override;

 private:
  engine::Vector2 _downPosition;
  bool _pressed = false;
};

}  // namespace spire
