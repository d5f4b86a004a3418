#pragma once
// The haptics service: typed impacts and transient taps on the platform's haptics, the stored on/off
// switch, and a limit of one haptic per frame for the calls that ask for it.
#include "platform/haptics/haptics.h"
#include "race/feedback/feedback_keys.h"

namespace spire {

class VibrationManager {
 public:
  static constexpr const char* IsVibrationOn = FeedbackKeys::IsVibrationOn;

  // Played only when no limited haptic was played yet in this frame.
  static void Haptic(engine::HapticType type);
  static void TransientHaptic(float intensity, float sharpness);
  // Limited: a light impact and a soft impact.
  static void OnStep();
  static void OnSoftImpact();
  // Unlimited: each call plays.
  static void OnRigidImpact();
  static void OnLightImpact();
  static void OnMediumImpact();
  static void OnHeavyImpact();
  // The player's switch: stored, saved at once and applied.
  static void OnHapticStateChanged(bool on);
  static bool GetHapticEnabledFromStore();
  // Applies a switch without storing it.
  static void Init(bool on);

 private:
  static bool IsHapticPlayedOnThisFrame();
  static void MarkPlayedOnThisFrame();

  // The frame of the last limited haptic; the limit clears itself when the frame count moves on.
  static inline int _hapticFrame = -1;
};

}  // namespace spire
