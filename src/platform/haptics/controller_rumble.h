#pragma once
// Rumble on an SDL game controller (the SDL types stay inside the .cpp).
#include <cstdint>

namespace engine {

class ControllerRumble {
 public:
  // Starts SDL's game-controller subsystem. False when SDL cannot.
  static bool Open();
  static void Close();
  static bool isOpen();
  // Motor strengths 0..1 for `milliseconds`; nothing when no controller is connected.
  static void Rumble(float lowFrequency, float highFrequency, uint32_t milliseconds);
};

}  // namespace engine
