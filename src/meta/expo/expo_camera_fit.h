#pragma once
// Widens the hall camera's field of view on narrow windows, so an area's places and its gate stay in view
// whatever the window's shape.
#include "platform/scene/component.h"

namespace spire {

class ExpoCameraFit : public engine::Component {
 public:
  float minFieldOfView = 50.0f;  // vertical degrees on wide windows
  float halfWidth = 4.8f;        // world units either side of the view's centre to keep visible ...
  float distance = 12.0f;        // ... at this distance from the camera

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace spire
