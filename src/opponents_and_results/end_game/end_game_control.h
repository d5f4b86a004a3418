#pragma once
// The first-generation stage's hold-to-throw: while the screen is held (off the interface) it throws the
// waiting end-game knife whenever its ray meets a block, ever faster as the hold goes on.
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "race/control/control_acceleration_settings.h"

namespace spire {

class EndGameZone;

class EndGameControl : public engine::Component {
 public:
  void SetAccelerationSettings(std::shared_ptr<const ControlAccelerationSettings> settings);

  bool CheckInput() const;
  float ThrowPeriod() const;
  void Disable();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ThrowLoop();

  engine::Ref<EndGameZone> _zone;
  std::shared_ptr<const ControlAccelerationSettings> _accelerationSettings = std::make_shared<ControlAccelerationSettings>();
  float _speedUpCurvePosition = 0.0f;
  bool _disabled = false;
};

}  // namespace spire
