/*
 * Turns a named impact or a custom tap into two motor strengths and a duration, then passes them
 * to ControllerRumble. Both ways of playing check the switch first, so a disabled call is not
 * traced either. Motors stay still until UseGameControllers has opened the subsystem.
 */
#include "platform/haptics/haptics.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/trace.h"
#include "platform/haptics/controller_rumble.h"

namespace engine {

namespace {

struct Feel {
  const char* name;
  float lowMotor;   // the heavy, slow motor: weight
  float highMotor;  // the light, fast motor: crispness
  uint32_t milliseconds;
};

// Indexed by HapticType.
constexpr Feel kFeels[] = {
    {"light", 0.20f, 0.35f, 40}, {"medium", 0.45f, 0.50f, 60}, {"heavy", 0.90f, 0.60f, 90},
    {"rigid", 0.25f, 0.90f, 35}, {"soft", 0.50f, 0.15f, 80},
};

// Infinities and NaN become 0, so a broken strength gives silence, not full power.
float Unit(float value) { return std::isfinite(value) ? std::fmin(1.0f, std::fmax(0.0f, value)) : 0.0f; }

}  // namespace

// The enum value is used as an index without a range check: kFeels needs one row per HapticType,
// in the enum's order.
const char* Haptics::Name(HapticType type) { return kFeels[static_cast<int>(type)].name; }

void Haptics::Play(HapticType type) {
  if (!_enabled) return;
  const Feel& feel = kFeels[static_cast<int>(type)];
  if (Trace::IsOpen()) Trace::Emit("haptic", {{"type", feel.name}});
  ControllerRumble::Rumble(feel.lowMotor, feel.highMotor, feel.milliseconds);
}

void Haptics::PlayTransient(float intensity, float sharpness) {
  if (!_enabled) return;
  intensity = Unit(intensity);
  sharpness = Unit(sharpness);
  if (Trace::IsOpen()) Trace::Emit("haptic", {{"type", "transient"}, {"intensity", intensity}, {"sharpness", sharpness}});
  // Sharpness splits the intensity between the motors: 0.8 at sharpness 0.25 gives 0.6 low and 0.2
  // high.
  ControllerRumble::Rumble(intensity * (1.0f - sharpness), intensity * sharpness, 50);
}

void Haptics::UseGameControllers() {
  if (!ControllerRumble::Open()) Debug::LogWarning("Game controllers unavailable; haptics are traced only");
}

void Haptics::Shutdown() { ControllerRumble::Close(); }

}  // namespace engine
