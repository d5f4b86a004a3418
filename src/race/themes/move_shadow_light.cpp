/*
 * Loops a slide for as long as the object is enabled. Awake records the start x once; each enable
 * returns there and builds a new sequence, which disabling kills.
 */
#include "race/themes/move_shadow_light.h"

#include "platform/scene/transform.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void MoveShadowLight::Awake() { _startX = transform().localPosition().x; }

void MoveShadowLight::OnEnable() {
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({_startX, p.y, p.z});
  _tweenSequence = engine::DOTween::Sequence();
  _tweenSequence.Append(engine::DOLocalMoveX(transform(), _settings.endX, _settings.speed).SetEase(engine::Ease::Linear))
      .AppendInterval(_settings.interval);
  // Restart jumps back to the start x instead of sliding back; with the default settings one loop
  // takes 2 + 3 = 5 seconds.
  _tweenSequence.SetLoops(-1, engine::LoopType::Restart).SetTarget(this);
}

void MoveShadowLight::OnDisable() { _tweenSequence.Kill(); }

void MoveShadowLight::OnDestroy() { _tweenSequence.Kill(); }

}  // namespace spire
