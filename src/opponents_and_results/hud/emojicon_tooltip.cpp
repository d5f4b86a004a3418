/*
 * Plays a pop-up emoji bubble as one tween sequence: scale and fade in, idle, fade out,
 * deactivate. Configure must come before Awake, which indexes the emoji groups by type; Show then
 * looks up a random sprite there. Each Show starts from the cleared state that ResetBubble sets,
 * so a call during a running bubble restarts it.
 */
#include "opponents_and_results/hud/emojicon_tooltip.h"

#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
// Animates alpha alone, leaving the red, green and blue of the tint as they are.
engine::Tween FadeTint(engine::SpriteRenderer* sprite, float alpha, float duration) {
  return engine::DOTween::ToAlpha([sprite] { return sprite->Tint; }, [sprite](engine::Color c) { sprite->Tint = c; },
                                  alpha, duration)
      .SetTarget(sprite);
}
}  // namespace

void EmojiconTooltip::Configure(Parts parts) {
  _messageBg = parts.messageBg;
  _icon = parts.icon;
  _showDuration = parts.showDuration;
  _idleDuration = parts.idleDuration;
  _hideDuration = parts.hideDuration;
  _scaleFactor = parts.scaleFactor;
  _emojiGroupContainer = std::move(parts.emojiGroupContainer);
}

void EmojiconTooltip::Awake() {
  Singleton::Awake();
  _emojiTypeToSpritesDictionary.clear();
  // The map holds pointers into _emojiGroupContainer, so that vector must not change while the map
  // is in use. When two groups share a type, the later one wins.
  for (const EmojiGroup& group : _emojiGroupContainer) _emojiTypeToSpritesDictionary[group.type] = &group.sprites;
  ResetBubble();
}

void EmojiconTooltip::ResetBubble() {
  gameObject().SetActive(false);
  const engine::Color clear(1, 1, 1, 0);
  if (engine::SpriteRenderer* bg = _messageBg.Get()) {
    bg->transform().SetLocalScale(engine::Vector3::zero());
    bg->Tint = clear;
  }
  if (engine::SpriteRenderer* icon = _icon.Get()) icon->Tint = clear;
}

engine::Tween EmojiconTooltip::Show(EmojiconReactionType type) {
  ResetBubble();
  gameObject().SetActive(true);
  engine::SpriteRenderer* bg = _messageBg.Get();
  engine::SpriteRenderer* icon = _icon.Get();
  if (icon) {
    auto found = _emojiTypeToSpritesDictionary.find(type);
    const std::vector<engine::TexturePtr>* sprites = found == _emojiTypeToSpritesDictionary.end() ? nullptr : found->second;
    icon->Sprite = sprites && !sprites->empty()
                       ? (*sprites)[engine::Random::Range(0, static_cast<int>(sprites->size()))]
                       : nullptr;
    // Without a sprite the icon would be a plain quad: it stays hidden.
    icon->SetEnabled(icon->Sprite != nullptr);
  }
  _tweenSequence.Kill();
  _tweenSequence = engine::DOTween::Sequence();
  // Times are absolute positions in the sequence: with the defaults the fade-out starts at 1.25 s
  // and the bubble is deactivated at 1.55 s.
  const float hideAt = _showDuration + _idleDuration;
  if (bg) {
    _tweenSequence.Insert(0.0f, engine::DOScale(bg->transform(), _scaleFactor, _showDuration))
        .Insert(0.0f, FadeTint(bg, 1.0f, _showDuration))
        .Insert(hideAt, FadeTint(bg, 0.0f, _hideDuration));
  }
  if (icon) _tweenSequence.Insert(0.0f, FadeTint(icon, 1.0f, _showDuration)).Insert(hideAt, FadeTint(icon, 0.0f, _hideDuration));
  _tweenSequence.InsertCallback(hideAt + _hideDuration, [this] { gameObject().SetActive(false); });
  _tweenSequence.SetTarget(this);
  return _tweenSequence;
}

}  // namespace spire
