#pragma once
// Haptic feedback: the impact types and transient taps. Each one played is traced as `haptic`
// {"type": name}; when a game controller is open it also rumbles. The global switch silences all of it.
namespace engine {

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class Haptics {
 public:
  static void Play(HapticType type);
  // A custom tap: intensity and sharpness 0..1 (sharp taps use the high-frequency motor).
  static void PlayTransient(float intensity, float sharpness);
  static bool enabled() { return _enabled; }
  static void SetEnabled(bool enabled) { _enabled = enabled; }
  // Window build: rumble the first SDL game controller, found again whenever one is plugged in.
  static void UseGameControllers();
  // Closes the controller and its SDL subsystem.
  static void Shutdown();
  // The trace name: "light", "medium", "heavy", "rigid" or "soft".
  static const char* Name(HapticType type);

 private:
  static inline bool _enabled = true;
};

}  // namespace engine
