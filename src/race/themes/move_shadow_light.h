#pragma once
// A decoration that slides its object along local x to an end point and back to its start, resting
// between slides, for as long as it is enabled.
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace spire {

class MoveShadowLight : public engine::Component {
 public:
  struct Settings {
    float endX = 0.0f;
    float interval = 3.0f;  // rest after each slide, seconds
    float speed = 2.0f;     // duration of one slide, seconds
  };
  void Configure(const Settings& settings) { _settings = settings; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Settings _settings;
  float _startX = 0.0f;
  engine::Sequence _tweenSequence;
};

}  // namespace spire
