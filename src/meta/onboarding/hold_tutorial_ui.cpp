/*
 * Keeps the hint object and a shown flag in step; Show and Hide do nothing when the flag already
 * matches. The flag flips as soon as Hide is called, while the object may stay visible until the
 * delay ends, so a Show in that window is accepted and cancels the waiting hide.
 */
#include "meta/onboarding/hold_tutorial_ui.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace spire {

void HoldTutorialUI::Awake() {
  engine::Transform& self = transform();
  if (self.childCount() == 0) return;
  _containerRectTransform = self.GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
  if (engine::RectTransform* container = _containerRectTransform.Get()) _initialPosition = container->anchoredPosition;
}

void HoldTutorialUI::Show(float yShift) {
  if (_isShown) return;
  _isShown = true;
  // A hide still waiting for its delay would take the hint away again.
  StopCoroutine(_hideRoutine);
  gameObject().SetActive(true);
  // The shift is taken from the resting place, not the current one, so repeated reminders don't
  // add up.
  if (engine::RectTransform* container = _containerRectTransform.Get())
    container->anchoredPosition = _initialPosition + engine::Vector2(0.0f, -yShift);
}

void HoldTutorialUI::Hide(float delay) {
  if (!_isShown) return;
  _isShown = false;
  if (delay <= 0.0f) {
    gameObject().SetActive(false);
    return;
  }
  _hideRoutine = StartCoroutine(HideLater(delay));
}

engine::Routine HoldTutorialUI::HideLater(float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  gameObject().SetActive(false);
}

}  // namespace spire
