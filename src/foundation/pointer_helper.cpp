/*
 * Asks the engine's UI hit test about the first touch if there is one, otherwise about the mouse,
 * but only during a press.
 */
#include "foundation/pointer_helper.h"

#include "platform/input/input.h"

namespace spire::PointerHelper {

bool IsPointerOverUIObject() {
  using engine::Input;
  if (Input::touchCount() > 0) return Input::IsPointerOverUI(Input::GetTouch(0).fingerId);
  bool mousePressed = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
  return mousePressed && Input::IsPointerOverUI();
}

}  // namespace spire::PointerHelper
