/*
 * Chains scale tweens on a sequence the caller owns, so a new call stops the one still running
 * there. Passing Appear to Pop as `then`, on a second sequence, brings in the next look once the
 * old one is hidden.
 */
#include "meta/expo/look_tweens.h"

#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire::LookTweens {

using engine::GameObject;

void Pop(engine::Sequence& sequence, GameObject* look, float duration, std::function<void()> then) {
  sequence.Kill();
  if (!look || !look->activeSelf()) {
    if (look) look->SetActive(false);
    then();
    return;
  }
  // The callback comes two durations later, when the look may be gone, so it is checked again
  // through the Ref; `then` runs either way.
  engine::Ref<GameObject> ref = look;
  sequence = engine::DOTween::Sequence();
  sequence.Append(engine::DOScale(look->transform(), PopScale, duration))
      .Append(engine::DOScale(look->transform(), 0.0f, duration))
      .AppendCallback([ref, then = std::move(then)] {
        if (GameObject* obj = ref.Get()) obj->SetActive(false);
        then();
      })
      .SetTarget(look);
}

void Appear(engine::Sequence& sequence, GameObject* look, float duration) {
  sequence.Kill();
  if (!look) return;
  look->transform().SetLocalScale(engine::Vector3::zero());
  look->SetActive(true);
  sequence = engine::DOTween::Sequence();
  sequence.Append(engine::DOScale(look->transform(), PopScale, duration))
      .Append(engine::DOScale(look->transform(), 1.0f, duration))
      .SetTarget(look);
}

}  // namespace spire::LookTweens
