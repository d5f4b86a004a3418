#pragma once
// The on-screen control a game controller points at. The stick or d-pad moves it to the nearest control
// that way; it is dropped once its control leaves the screen or stops taking taps. The focused control
// shows its focus tint.
#include "platform/math/vector.h"

namespace engine {

class Selectable;

class UiFocus {
 public:
  enum class Direction { Up, Down, Left, Right };
  // To the nearest tappable control that way from the focus (or from `origin` when there is none); to the
  // nearest one anywhere when none lies that way.
  static void Move(Direction direction, Vector2 origin);
  // The focused control while it can still be tapped, else null (and the focus is dropped).
  static Selectable* Current();
  // Where a tap on the focused control lands: its centre, in screen pixels.
  static Vector2 TapPoint();
  static void Clear();
};

}  // namespace engine
