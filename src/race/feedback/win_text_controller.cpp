/*
 * Shows a random text with one pulse of this object's scale. The text stays after the pulse until
 * HideText deactivates its object.
 */
#include "race/feedback/win_text_controller.h"

#include "platform/core/random.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void WinTextController::Configure(const Parts& parts) {
  _winText = parts.winText;
  _orderInLayer = parts.orderInLayer;
  _winTexts = parts.winTexts;
  if (engine::TextMesh* text = _winText.Get()) text->SortingOrder = _orderInLayer;
}

void WinTextController::ShowText() {
  engine::TextMesh* text = _winText.Get();
  if (!text || _winTexts.empty()) return;
  text->SetText(_winTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_winTexts.size())))]);
  text->gameObject().SetActive(true);
  // A pulse cut off midway leaves the scale between 1 and 1.3. Killing it and resetting to 1 makes
  // the new one end at 1, after 1 s in all.
  engine::DOTween::Kill(transform());
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  engine::DOScale(transform(), PulseScale, PulseDuration).SetLoops(2, engine::LoopType::Yoyo);
}

void WinTextController::HideText() {
  if (engine::TextMesh* text = _winText.Get()) text->gameObject().SetActive(false);
}

}  // namespace spire
