/*
 * Accepts input while mouse button 0 is held off the UI and the base check agrees, else falls back
 * to IsAutoMoveInFeverMode.
 */
#include "race/real_control.h"

#include "platform/input/input.h"

namespace spire {

bool RealControl::CheckInput() {
  if (engine::Input::GetMouseButton(0) && !engine::Input::IsPointerOverUI() && Control::CheckInput()) return true;
  return IsAutoMoveInFeverMode();
}

}  // namespace spire
