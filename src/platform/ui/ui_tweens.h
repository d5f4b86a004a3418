#pragma once
// Tweens for interface elements; each dies with its element (DOTween::Kill(element) finds it).
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// The group's alpha to `endValue`.
Tween DOFade(CanvasGroup& group, float endValue, float duration);
// The element colour's alpha to `endValue`.
Tween DOFade(Graphic& graphic, float endValue, float duration);
Tween DOColor(Graphic& graphic, Color endValue, float duration);
Tween DOFillAmount(Image& image, float endValue, float duration);
Tween DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration);
Tween DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration);

}  // namespace engine
