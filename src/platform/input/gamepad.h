#pragma once
// A game controller plays like a finger (the window build): the A button is the press, held for as long as
// it is held; B and Back are the back key; the stick or d-pad moves a focus between on-screen controls
// (UiFocus) and A then taps the focused one. The first connected controller is used, found again whenever
// one is plugged in.
#include "platform/math/vector.h"

namespace engine {

class Gamepad {
 public:
  // Starts SDL's game-controller subsystem. False when SDL cannot.
  static bool Install();
  static void Shutdown();
  static bool connected();
  // Reads the controller and feeds Input. Once a frame, after the window's events were pumped.
  static void Poll();
  // Where A presses while nothing is focused: a fraction of the screen, y from the bottom.
  static constexpr float PressX = 0.5f;
  static constexpr float PressY = 0.45f;
};

}  // namespace engine
