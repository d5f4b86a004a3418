/*
 * Passes haptics to the platform along two paths. Haptic and TransientHaptic share one frame mark,
 * so the first of them in a frame wins and later ones are dropped, not queued. The other impacts
 * go straight through.
 */
#include "race/feedback/vibration_manager.h"

#include "platform/prefs/player_prefs.h"
#include "platform/scene/time.h"

namespace spire {

bool VibrationManager::IsHapticPlayedOnThisFrame() { return _hapticFrame == engine::Time::frameCount; }

void VibrationManager::MarkPlayedOnThisFrame() { _hapticFrame = engine::Time::frameCount; }

void VibrationManager::Haptic(engine::HapticType type) {
  if (IsHapticPlayedOnThisFrame()) return;
  MarkPlayedOnThisFrame();
  engine::Haptics::Play(type);
}

void VibrationManager::TransientHaptic(float intensity, float sharpness) {
  if (IsHapticPlayedOnThisFrame()) return;
  MarkPlayedOnThisFrame();
  engine::Haptics::PlayTransient(intensity, sharpness);
}

void VibrationManager::OnStep() { Haptic(engine::HapticType::LightImpact); }
void VibrationManager::OnSoftImpact() { Haptic(engine::HapticType::SoftImpact); }
// This and the three impacts below neither check nor set the mark, so one of them does not block
// an OnStep in the same frame.
void VibrationManager::OnRigidImpact() { engine::Haptics::Play(engine::HapticType::RigidImpact); }
void VibrationManager::OnLightImpact() { engine::Haptics::Play(engine::HapticType::LightImpact); }
void VibrationManager::OnMediumImpact() { engine::Haptics::Play(engine::HapticType::MediumImpact); }
void VibrationManager::OnHeavyImpact() { engine::Haptics::Play(engine::HapticType::HeavyImpact); }

void VibrationManager::OnHapticStateChanged(bool on) {
  engine::PlayerPrefs::SetInt(FeedbackKeys::IsVibrationOn, on ? 1 : 0);
  engine::PlayerPrefs::Save();
  Init(on);
}

bool VibrationManager::GetHapticEnabledFromStore() {
  // With nothing stored the switch reads as off. Reading does not apply it; Init does that.
  return engine::PlayerPrefs::GetInt(FeedbackKeys::IsVibrationOn, 0, {0, 1}) == 1;
}

void VibrationManager::Init(bool on) { engine::Haptics::SetEnabled(on); }

}  // namespace spire
