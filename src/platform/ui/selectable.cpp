/*
 * Tints the target graphic on each update from the control's state, disabled ahead of pressed and
 * pressed ahead of focused. Pointer events only record the pressed flag, which the next Update
 * shows. Without a target graphic no tint is set.
 */
#include "platform/ui/selectable.h"

#include <cmath>
#include <numbers>

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace engine {

namespace {
// Breaths a second of the focus look; on real time, so a paused game still shows it.
constexpr float kFocusBreathsPerSecond = 1.5f;
}  // namespace

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (CanvasGroup::count() == 0) return true;
  // Starts at the control's own object, so a group there counts too. A group that ignores its
  // parents ends the walk only after its own flag is checked.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) break;
    }
  return true;
}

void Selectable::Update() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable()) {
    g->tint = disabledColor;
  } else if (_pressed || !focused) {
    g->tint = _pressed ? pressedColor : normalColor;
  } else {
    const float phase = 2.0f * std::numbers::pi_v<float> * kFocusBreathsPerSecond * Time::unscaledTime;
    // The cosine makes the blend 0 at the start of a breath and 1 halfway, 1/3 second later.
    g->tint = Color::Lerp(normalColor, focusedColor, 0.5f - 0.5f * std::cos(phase));
  }
}

void Selectable::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

}  // namespace engine
