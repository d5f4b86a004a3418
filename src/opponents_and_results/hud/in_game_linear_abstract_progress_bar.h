#pragma once
// A linear bar of two layers: on a change one layer jumps to the new value and the other trails after a
// short delay, so the change stays visible (or one layer that simply fills). Pops in and out by scale.
#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "platform/scene/object.h"

namespace engine {
class Slider;
}

namespace spire {

class InGameLinearAbstractProgressBar : public AbstractProgressBar {
 public:
  struct Parts {
    engine::Slider* backSlider = nullptr;   // the trailing layer; unused with one layer
    engine::Slider* frontSlider = nullptr;
    float fillSpeed = 1.0f;                 // value units per second
    float backSliderDelay = 0.4f;           // seconds before the trailing layer follows
    float showDuration = 0.3f;
    bool useOneLayer = false;
    bool hideAtStart = false;
  };
  void Configure(const Parts& parts);

  void SetValue(float value) override;
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _currentValue; }
  engine::Tween Show() override;
  engine::Tween Hide(bool withoutAnimation) override;
  void Reset() override { SetValueImmediately(0.0f); }

  void Awake() override;

 private:
  // Moves `slider` to `value` at the fill speed, after `delay` seconds.
  engine::Tween Fill(engine::Slider* slider, float value, float delay);

  engine::Ref<engine::Slider> _backSlider;
  engine::Ref<engine::Slider> _frontSlider;
  float _fillSpeed = 1.0f;
  float _backSliderDelay = 0.4f;
  float _showDuration = 0.3f;
  bool _useOneLayer = false;
  bool _hideAtStart = false;
  float _currentValue = 0.0f;
  engine::Tween _backTween;
  engine::Tween _frontTween;
  engine::Tween _scaleTween;
};

}  // namespace spire
