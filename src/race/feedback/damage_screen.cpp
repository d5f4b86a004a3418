/*
 * Fades the border image in and out by tweening its alpha. The Show overloads end in the
 * two-argument one, which like Hide builds a sequence and hands it to Replace. With no border,
 * showing and hiding do nothing and the alpha reads as 0.
 */
#include "race/feedback/damage_screen.h"

#include <algorithm>

#include "platform/tween/dotween.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void DamageScreen::Configure(const Parts& parts) {
  _border = parts.border;
  _borderMaxAlpha = parts.borderMaxAlpha;
  _showDuration = parts.showDuration;
  _hideDuration = parts.hideDuration;
}

void DamageScreen::Start() { SetAlpha(0.0f); }

void DamageScreen::SetAlpha(float alpha) {
  if (engine::Image* border = _border.Get()) border->color.a = alpha;
}

float DamageScreen::BorderAlpha() const {
  const engine::Image* border = _border.Get();
  return border ? border->color.a : 0.0f;
}

void DamageScreen::Replace(engine::Sequence sequence) {
  // The running fade must end first, or two sequences would write the same alpha.
  if (_fadeSequence.IsActive()) _fadeSequence.Kill();
  sequence.SetTarget(this);
  _fadeSequence = sequence;
}

void DamageScreen::Show() { Show(1.0f, -1.0f); }

void DamageScreen::ShowAndHide() { Show(1.0f, 0.0f); }

void DamageScreen::Show(float intensity) { Show(intensity, -1.0f); }

void DamageScreen::Show(float intensity, float restoreAfter) {
  engine::Image* border = _border.Get();
  if (!border) return;
  engine::Sequence sequence = engine::DOTween::Sequence();
  // Intensity is clamped before scaling: with a maximum of 0.8, 0.5 fades to 0.4 and 1.5 fades to
  // 0.8.
  sequence.Append(engine::DOFade(*border, std::clamp(intensity, 0.0f, 1.0f) * _borderMaxAlpha, _showDuration));
  if (restoreAfter >= 0.0f) sequence.AppendInterval(restoreAfter).Append(engine::DOFade(*border, 0.0f, _hideDuration));
  Replace(sequence);
}

void DamageScreen::Hide() {
  engine::Image* border = _border.Get();
  if (!border) return;
  engine::Sequence sequence = engine::DOTween::Sequence();
  sequence.Append(engine::DOFade(*border, 0.0f, _hideDuration));
  Replace(sequence);
}

}  // namespace spire
