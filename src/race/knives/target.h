#pragma once
// An aiming target on the player's lane: shows where the next knife will stick, fades when retired.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace spire {

class Target : public engine::Component {
 public:
  static constexpr float FadeDuration = 0.5f;

  void SetSprite(engine::SpriteRenderer* sprite);
  float Alpha() const;
  void SetAlpha(float alpha);
  // Fades to alpha 0 over 0.5 s, then destroys the target.
  void FadeOutAndDestroy();
  // Half alpha now, then a fade-out after 0.5 s of real time.
  void DimAndFadeLater();
  void SetVisible(bool visible);

 private:
  engine::Routine Fade(float delayRealtime, bool destroyAfter);

  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::RoutineHandle _spriteTween;
  float _alpha = 1.0f;
};

}  // namespace spire
