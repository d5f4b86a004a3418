#pragma once
// Measures how long the lane's control has been idle, to tell a near-miss landing from a plain one.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class Control;
class Zone;

class NearMissDetector : public engine::Component {
 public:
  static constexpr float DefaultMaxNearMissDuration = 0.2f;
  // Extra window of opponent lanes under the new fever rules.
  static constexpr float OpponentNewFeverExtraWindow = 0.4f;

  void SetWindows(float maxNearMissDuration, float harderMaxNearMissDuration);

  // The ball landed while the input was held, or released less than the window ago.
  bool IsNearMissOld() const;
  float IdleTime() const { return _idleTime; }
  float Window() const;

  void Start() override;
  void Update() override;

 private:
  Control* LaneControl() const;

  engine::Ref<Zone> _zone;
  float _maxNearMissDuration = DefaultMaxNearMissDuration;
  float _harderMaxNearMissDuration = DefaultMaxNearMissDuration;
  float _idleTime = 0.0f;
};

}  // namespace spire
