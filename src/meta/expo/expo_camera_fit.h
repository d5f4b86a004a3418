#pragma once
// Keeps an area of the hall in view whatever the window's shape: on narrower windows the camera first
// widens its field of view a little, then steps back along its view, so the places and the gate beside
// them stay on screen without a fish-eye look.
#include "platform/scene/component.h"

namespace spire {

class ExpoCameraFit : public engine::Component {
 public:
  float minFieldOfView = 50.0f;  // vertical degrees on wide windows
  float maxFieldOfView = 64.0f;
  float halfWidth = 4.6f;        // world units either side of the view's centre to keep visible ...
  float distance = 11.0f;        // ... at this distance from the viewpoint

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace spire
