/*
 * The endless yoyo tween runs between the local position found in Start and that position plus
 * direction times moveAmount.
 */
#include "meta/menu/floating_animation.h"

#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void FloatingAnimation::Start() {
  engine::Transform& t = transform();
  engine::DOLocalMove(t, t.localPosition() + direction * moveAmount, stepDuration)
      .SetEase(easeType)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace spire
