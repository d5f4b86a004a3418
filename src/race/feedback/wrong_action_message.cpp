/*
 * Shows one message at a time on a shared text field, with a single sequence that fades it in,
 * holds it and fades it out. A new message replaces the text at once and restarts the sequence.
 */
#include "race/feedback/wrong_action_message.h"

#include "platform/tween/dotween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

namespace {
const std::string NoMessage;
}

void WrongActionMessage::Configure(const Parts& parts) {
  _canvasGroup = parts.canvasGroup;
  _msgField = parts.msgField;
  _noMoneyMsg = parts.noMoneyMsg;
  _noSpaceMsg = parts.noSpaceMsg;
  _menuKnivesAndWorkshopLockedMsg = parts.menuKnivesAndWorkshopLockedMsg;
  _menuExpoLockedMsg = parts.menuExpoLockedMsg;
  _fadeInDuration = parts.fadeInDuration;
  _stayDuration = parts.stayDuration;
  _fadeOutDuration = parts.fadeOutDuration;
}

void WrongActionMessage::Start() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 0.0f;
}

void WrongActionMessage::Show(const std::string& message) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::Text* field = _msgField.Get();
  if (!group || !field) return;
  field->text = message;
  // The old sequence would otherwise go on to fade out the new message.
  if (_fadeSequence.IsActive()) _fadeSequence.Kill();
  engine::Sequence sequence = engine::DOTween::Sequence();
  // The fade starts from the current alpha, so a message replaced on screen does not blink. The
  // defaults add up to 1.8 s.
  sequence.Append(engine::DOFade(*group, 1.0f, _fadeInDuration))
      .AppendInterval(_stayDuration)
      .Append(engine::DOFade(*group, 0.0f, _fadeOutDuration))
      .SetUpdate(true)  // an interface message: slow motion does not hold it on screen
      .SetTarget(this);
  _fadeSequence = sequence;
}

// The text is not cleared after the fade out, so Alpha tells whether it is still visible.
const std::string& WrongActionMessage::Message() const {
  const engine::Text* field = _msgField.Get();
  return field ? field->text : NoMessage;
}

float WrongActionMessage::Alpha() const {
  const engine::CanvasGroup* group = _canvasGroup.Get();
  return group ? group->alpha : 0.0f;
}

}  // namespace spire
