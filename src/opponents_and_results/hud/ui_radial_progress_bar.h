#pragma once
// An interface ring filled radially by an image, for the hold progress: it rises and grows into view when
// shown and sinks and shrinks away when hidden; showing or hiding twice animates once.
#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "platform/scene/object.h"

namespace engine {
class Image;
}

namespace spire {

class UIRadialProgressBar : public AbstractProgressBar {
 public:
  struct Parts {
    engine::Image* progress = nullptr;  // a radially filled image
    float moveUpAmount = 0.0f;          // canvas units above the rest position while shown
    float showDuration = 1.0f;
    float hideDuration = 1.0f;
    float scaleUpFactor = 1.0f;
  };
  void Configure(const Parts& parts);

  // Both set the fill at once, unclamped.
  void SetValue(float value) override { SetValueImmediately(value); }
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _currentValue; }
  engine::Tween Show() override;
  engine::Tween Hide(bool withoutAnimation) override;
  void Reset() override { SetValueImmediately(0.0f); }
  bool IsShown() const { return _isShown; }

  void Start() override;

 private:
  void KillAnimations();

  engine::Ref<engine::Image> _progress;
  float _moveUpAmount = 0.0f;
  float _showDuration = 1.0f;
  float _hideDuration = 1.0f;
  float _scaleUpFactor = 1.0f;
  float _currentValue = 0.0f;
  engine::Sequence _animationSequence;
  bool _isShown = false;
};

}  // namespace spire
