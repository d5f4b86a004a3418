/*
 * Animates a text in the scene by two separate tweens, a fade and a rise; neither starts the
 * other. The fade can be replaced while it runs, and its callback is what removes the flyer in
 * UpdateColor.
 */
#include "race/feedback/text_flyer.h"

#include <cctype>
#include <cstdint>

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
const std::string NoText;
}

void TextFlyer::Configure(const Parts& parts) {
  _text = parts.text;
  _fadeInDuration = parts.fadeInDuration;
  _fadeOutDuration = parts.fadeOutDuration;
  _moveUpSize = parts.moveUpSize;
}

const std::string& TextFlyer::Text() const {
  const engine::TextMesh* text = _text.Get();
  return text ? text->text() : NoText;
}

void TextFlyer::SetText(std::string text) {
  if (engine::TextMesh* mesh = _text.Get()) mesh->SetText(std::move(text));
}

int TextFlyer::Number() const {
  const std::string& text = Text();
  // Text before the sign is skipped and the sign itself is dropped: "+25" gives 25 and "-7" gives
  // 7.
  size_t sign = text.find_first_of("+-");
  if (sign == std::string::npos) return 0;
  int number = 0;
  for (size_t i = sign + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // The limit is 214748363, so the next step reaches at most 2147483639. Ten nines stop after
    // the ninth and give 999999999.
    if (number > (INT32_MAX - 9) / 10) break;  // a longer run of digits stops growing instead of overflowing
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

void TextFlyer::SetAlpha(float alpha) {
  if (engine::TextMesh* text = _text.Get()) text->Tint.a = alpha;
}

float TextFlyer::Alpha() const {
  const engine::TextMesh* text = _text.Get();
  return text ? text->Tint.a : 0.0f;
}

void TextFlyer::DoFadeAnimation(std::function<void()> callback) {
  if (_fadeSequence.IsActive()) _fadeSequence.Kill();
  // The tween's functions hold this reference instead of a bare pointer, and do nothing once it is
  // empty.
  engine::Ref<TextFlyer> self(this);
  auto get = [self] { return self ? self->Alpha() : 0.0f; };
  auto set = [self](float a) {
    if (self) self->SetAlpha(a);
  };
  engine::Sequence sequence = engine::DOTween::Sequence();
  // The fade in starts from the current alpha, not from 0.
  sequence.Append(engine::DOTween::To(get, set, 1.0f, _fadeInDuration))
      .Append(engine::DOTween::To(get, set, 0.0f, _fadeOutDuration))
      .AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
      })
      .SetTarget(this);
  _fadeSequence = sequence;
}

void TextFlyer::UpdateColor() {
  engine::Ref<engine::GameObject> flyer(&gameObject());
  // Removal hangs on this callback: another DoFadeAnimation before the end replaces it, and the
  // flyer then stays.
  DoFadeAnimation([flyer] {
    if (engine::GameObject* obj = flyer.Get()) engine::GameObject::Destroy(obj);
  });
}

void TextFlyer::HideImmediately() { SetAlpha(0.0f); }

void TextFlyer::DoMoveAnimation() {
  // The end height is fixed at the call, so the flyer should be placed first.
  engine::DOMoveY(transform(), transform().position().y + _moveUpSize, _fadeInDuration + _fadeOutDuration);
}

}  // namespace spire
