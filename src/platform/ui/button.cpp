/*
 * Raises onClick for both clicks and direct presses, only while IsInteractable() holds.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
