/*
 * Ties a button's interactable flag to its group's alpha: both drop at once when hiding, while
 * showing accepts presses from the first frame of the fade.
 */
#include "meta/menu/button_fade.h"

#include "platform/tween/dotween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void ButtonFade::Configure(engine::Button* button, engine::CanvasGroup* group) {
  _button = button;
  _group = group;
}

void ButtonFade::HideImmediately() {
  if (engine::Button* button = _button.Get()) button->interactable = false;
  if (engine::CanvasGroup* group = _group.Get()) {
    // A fade still running from Show would otherwise raise the alpha again after it is zeroed.
    engine::DOTween::Kill(group);
    group->alpha = 0.0f;
  }
}

void ButtonFade::Show() {
  if (engine::Button* button = _button.Get()) button->interactable = true;
  if (engine::CanvasGroup* group = _group.Get()) engine::DOFade(*group, 1.0f, fadeDuration);
}

}  // namespace spire
