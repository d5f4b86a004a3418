#pragma once
// Whether the pointer is over an interface element, so world input can ignore presses on the UI.

namespace spire::PointerHelper {

// True when a touch exists and the first touch is over an interface element. On the desktop a mouse
// press counts as that touch while the primary button is down, held or released this frame.
bool IsPointerOverUIObject();

}  // namespace spire::PointerHelper
