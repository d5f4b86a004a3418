/*
 * Drives one gauge cell's background and label between an inactive, a lit and a selected look.
 * Configure captures the built colours, and later looks are computed from those captures rather
 * than from the current colours, so repeated switching does not darken the cell. Select adds an
 * endless background pulse on top of the lit look, and Reset ends it.
 */
#include "opponents_and_results/gauge/gauge_part.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

namespace {
// Multiplies channel by channel, alpha included: opaque white times the default inactive colour
// gives 0.85 grey at alpha 0.6.
engine::Color Times(engine::Color c, engine::Color f) { return {c.r * f.r, c.g * f.g, c.b * f.b, c.a * f.a}; }
}  // namespace

void GaugePart::Configure(const Parts& parts) {
  _bg = parts.bg;
  _text = parts.text;
  _inactiveColor = parts.inactiveColor;
  if (parts.bg) _bgInitialColor = parts.bg->color;
  if (parts.text) _textInitialColor = parts.text->color;
}

void GaugePart::SetActive(bool active) {
  if (engine::Image* bg = _bg.Get()) bg->color = active ? _bgInitialColor : Times(_bgInitialColor, _inactiveColor);
  if (engine::Text* text = _text.Get()) {
    text->color = active ? _textInitialColor : Times(_textInitialColor, _inactiveColor);
    text->transform().SetLocalScale(engine::Vector3::one() * (active ? 1.2f : 1.0f));
  }
}

void GaugePart::Select() {
  _isSelected = true;
  SetActive(true);
  engine::Image* bg = _bg.Get();
  if (!bg) return;
  const engine::Color c = _bgInitialColor;
  // A pulse left over from an earlier Select is ended first, so two tweens never drive the same
  // background.
  _selectTween.Kill();
  _selectTween = engine::DOColor(*bg, {c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, c.a * 0.9f}, 0.25f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true);
}

void GaugePart::Reset() {
  _isSelected = false;
  // The pulse must end before the inactive colour is written, or its next step would overwrite
  // that colour.
  _selectTween.Kill();
  SetActive(false);
}

bool GaugePart::ContainsPosition(engine::Vector2 canvasPoint) const {
  auto* rect = GetComponent<engine::RectTransform>();
  return rect && rect->canvasRect().Contains(canvasPoint);
}

void GaugePart::SetMultiplier(int multiplier) {
  _multiplier = multiplier;
  UpdateText();
}

void GaugePart::UpdateText() {
  if (engine::Text* text = _text.Get()) text->text = "x" + std::to_string(_multiplier);
}

void GaugePart::OnDestroy() { _selectTween.Kill(); }

}  // namespace spire
