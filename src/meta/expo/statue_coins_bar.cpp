/*
 * Draws a value from 0 to 1 as the x scale of the fill. _value takes the new target at once and
 * the tween moves only the drawn scale, so GetValue can be ahead of what is seen.
 */
#include "meta/expo/statue_coins_bar.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"

namespace spire {

void StatueCoinsBar::SetFill(engine::Transform* fill) { _fill = fill ? &fill->gameObject() : nullptr; }

void StatueCoinsBar::Apply(float value) {
  engine::GameObject* fill = _fill.Get();
  if (!fill) return;
  engine::Vector3 scale = fill->transform().localScale();
  // A zero scale would leave the fill's normals undefined.
  scale.x = std::max(value, 0.001f);
  fill->transform().SetLocalScale(scale);
}

void StatueCoinsBar::SetValueImmediately(float value) {
  _tween.Kill();
  _value = engine::Mathf::Clamp01(value);
  Apply(_value);
}

void StatueCoinsBar::SetValue(float value) {
  _tween.Kill();
  // Taken before _value is overwritten; read afterwards, the start would equal the end and the
  // fill would jump.
  const float from = _value;
  _value = engine::Mathf::Clamp01(value);
  engine::Ref<StatueCoinsBar> self = this;
  _tween = engine::DOTween::To([from] { return from; },
                               [self](float v) {
                                 if (StatueCoinsBar* bar = self.Get()) bar->Apply(v);
                               },
                               _value, FillDuration)
               .SetTarget(this);
}

}  // namespace spire
