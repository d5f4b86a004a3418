#pragma once
// A spinner: turns its object about a local axis every frame, on game time or real time.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class Rotator : public engine::Component {
 public:
  struct Settings {
    float rotationAnglePerSecond = 1.0f;
    float speedFactor = 1.0f;
    engine::Vector3 axis = engine::Vector3::up();
    bool isTimeScaleIndependent = false;
  };
  void Configure(const Settings& settings) { _settings = settings; }
  // Starts the spin from `shift` degrees about the vertical axis, so neighbours do not turn in step.
  void SetInitialPhaseShift(float shift);

  void Update() override;

 private:
  Settings _settings;
};

}  // namespace spire
