#pragma once
// One race progress bar: a 0..1 slider set at once or slid there over half a second.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Slider;
}

namespace spire {

class LevelProgressController : public engine::Component {
 public:
  static constexpr float SlideDuration = 0.5f;

  void SetSlider(engine::Slider* slider);

  void SetProgress(float progress, bool isWithAnimation);
  float GetProgress() const;
  void Reset();

 private:
  engine::Ref<engine::Slider> _levelSlider;
  engine::Tween _slideTween;  // made once and played again for every animated change
};

}  // namespace spire
