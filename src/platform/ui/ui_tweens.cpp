/*
 * Builds tweens that read and write one field of an interface element through a getter and a
 * setter. The lambdas hold references, so a tween must not run on after its element is gone; the
 * target set on each tween ties it to that element.
 */
#include "platform/ui/ui_tweens.h"

#include <algorithm>

#include "platform/tween/dotween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
// Vector2 fields ride on the engine's Vector3 tweens.
Tween TweenVector2(Vector2& field, Vector2 end, float duration, const Object* target) {
  // The lambdas see only the field, so the owning element has to be passed separately as the
  // target. The z part stays 0 and is dropped on writing.
  return DOTween::To([&field] { return Vector3{field.x, field.y, 0}; }, [&field](Vector3 v) { field = {v.x, v.y}; },
                     Vector3{end.x, end.y, 0}, duration)
      .SetTarget(target);
}
}  // namespace

Tween DOFade(CanvasGroup& group, float endValue, float duration) {
  // Clamped on every write, so an easing that overshoots to 1.1 stores 1.
  return DOTween::To([&group] { return group.alpha; }, [&group](float v) { group.alpha = std::clamp(v, 0.0f, 1.0f); },
                     endValue, duration)
      .SetTarget(&group);
}

Tween DOFade(Graphic& graphic, float endValue, float duration) {
  return DOTween::ToAlpha([&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, endValue,
                          duration)
      .SetTarget(&graphic);
}

Tween DOColor(Graphic& graphic, Color endValue, float duration) {
  return DOTween::To([&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, endValue, duration)
      .SetTarget(&graphic);
}

Tween DOFillAmount(Image& image, float endValue, float duration) {
  return DOTween::To([&image] { return image.fillAmount; },
                     [&image](float v) { image.fillAmount = std::clamp(v, 0.0f, 1.0f); }, endValue, duration)
      .SetTarget(&image);
}

Tween DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration) {
  return TweenVector2(rect.anchoredPosition, endValue, duration, &rect);
}

Tween DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration) {
  return TweenVector2(rect.sizeDelta, endValue, duration, &rect);
}

}  // namespace engine
