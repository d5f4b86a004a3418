/*
 * Drives one HUD counter: its text, the pulse of that text and the icon that flights aim at. Icon
 * and text are held by reference, so a destroyed one turns the calls here into no-ops or an empty
 * result. SetText writes first and then pulses on request.
 */
#include "opponents_and_results/wallet/score_ui_controller.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"

namespace spire {

void ScoreUIController::Configure(ScoreType type, engine::Transform* imageTransform, engine::Text* scoreText) {
  _type = type;
  _imageTransform = imageTransform ? &imageTransform->gameObject() : nullptr;
  _scoreText = scoreText;
}

engine::Transform* ScoreUIController::ImageTransform() const {
  engine::GameObject* image = _imageTransform.Get();
  return image ? &image->transform() : nullptr;
}

const std::string& ScoreUIController::Text() const {
  // Static, so the returned reference stays valid when there is no text.
  static const std::string none;
  engine::Text* text = _scoreText.Get();
  return text ? text->text : none;
}

void ScoreUIController::SetText(const std::string& value, bool animate) {
  engine::Text* text = _scoreText.Get();
  if (!text) return;
  text->text = value;
  if (animate) Animate();
}

void ScoreUIController::Animate() {
  engine::Text* text = _scoreText.Get();
  if (!text) return;
  if (_scaleTween.IsActive()) {
    // Restarting from InitialScale keeps quick pulses from building on a half-grown text.
    _scaleTween.ChangeValues(InitialScale, TargetScale, 0.2f).Restart();
    return;
  }
  // Two yoyo loops of 0.2 seconds go up and back in 0.4. Without auto-kill the finished tween
  // stays active, which lets the branch above reuse it.
  _scaleTween = engine::DOScale(text->transform(), TargetScale, 0.2f)
                    .SetEase(engine::Ease::OutQuad)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
}

}  // namespace spire
