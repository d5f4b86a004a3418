#pragma once
// Widens the workshop camera's view on narrow windows so the rock and its knives always fit across.
#include "platform/scene/component.h"

namespace spire {

class WorkshopCameraFit : public engine::Component {
 public:
  float baseFieldOfView = 40.0f;     // vertical degrees on a 9:16 window and wider ones
  float neededWidthDegrees = 23.5f;  // horizontal degrees the rock and knives take

  void LateUpdate() override;
};

}  // namespace spire
