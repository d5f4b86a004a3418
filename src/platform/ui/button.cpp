#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
