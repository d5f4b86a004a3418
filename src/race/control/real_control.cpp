#include "race/control/real_control.h"

#include "foundation/pointer_helper.h"
#include "platform/input/input.h"

namespace spire {

bool RealControl::CheckInput() {
  if (engine::Input::GetMouseButton(0) && !PointerHelper::IsPointerOverUIObject() && Control::CheckInput()) return true;
  return IsAutoMoveInFeverMode();
}

}  // namespace spire
