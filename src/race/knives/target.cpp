/*
 * Fades a sprite through a single coroutine handle, so a new fade replaces the one still running.
 * The alpha is also kept in a field, so it can be read and faded even when there is no sprite to
 * tint.
 */
#include "race/knives/target.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void Target::SetSprite(engine::SpriteRenderer* sprite) { _sprite = sprite; }

float Target::Alpha() const { return _alpha; }

void Target::SetAlpha(float alpha) {
  _alpha = alpha;
  if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->Tint.a = alpha;
}

void Target::SetVisible(bool visible) { gameObject().SetActive(visible); }

void Target::FadeOutAndDestroy() {
  StopCoroutine(_spriteTween);
  _spriteTween = StartCoroutine(Fade(0.0f, true));
}

void Target::DimAndFadeLater() {
  StopCoroutine(_spriteTween);
  SetAlpha(0.5f);
  _spriteTween = StartCoroutine(Fade(FadeDuration, false));
}

engine::Routine Target::Fade(float delayRealtime, bool destroyAfter) {
  if (delayRealtime > 0.0f) co_await engine::WaitForSecondsRealtime{delayRealtime};
  float from = _alpha;
  float elapsed = 0.0f;
  while (elapsed < FadeDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
    // Scales the alpha the fade started with: a target dimmed to 0.5 is at 0.25 halfway. The cap
    // on the ratio makes it end at exactly 0 when a long frame overshoots.
    SetAlpha(from * (1.0f - std::min(elapsed / FadeDuration, 1.0f)));
  }
  if (destroyAfter) engine::GameObject::Destroy(&gameObject());
}

}  // namespace spire
