#pragma once
// A linear progress bar standing in the hall: its fill (a child scaled along x from the bar's left end)
// grows with the value.
#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace spire {

class StatueCoinsBar : public AbstractProgressBar {
 public:
  static constexpr float FillDuration = 0.3f;

  // The fill's pivot: its x scale is the value.
  void SetFill(engine::Transform* fill);

  void SetValue(float value) override;
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _value; }
  engine::Tween Show() override { return {}; }
  engine::Tween Hide(bool) override { return {}; }
  void Reset() override { SetValueImmediately(0.0f); }

 private:
  void Apply(float value);

  engine::Ref<engine::GameObject> _fill;
  engine::Tween _tween;
  float _value = 0.0f;
};

}  // namespace spire
