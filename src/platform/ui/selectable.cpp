#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace engine {

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (CanvasGroup::count() == 0) return true;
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
  g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : focused ? focusedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

}  // namespace engine
