/*
 * Moves a camera holder between configured viewpoints and keeps the highest unlocked index in the
 * player prefs. MoveToNext and MovePrev keep a step inside the unlocked range, then MoveTo starts
 * the tweens and refreshes the buttons. UnlockNext raises the stored index without moving the
 * camera.
 */
#include "race/camera/camera_switch.h"

#include <algorithm>
#include <climits>

#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "race/camera/camera_switch_button.h"

namespace spire {

void CameraSwitch::Configure(const Parts& parts) {
  _cameraHolder = parts.cameraHolder ? &parts.cameraHolder->gameObject() : nullptr;
  _cameraPoints.clear();
  // A null point still takes a slot, so the viewpoints after it keep their indices.
  for (engine::Transform* point : parts.cameraPoints) _cameraPoints.emplace_back(point ? &point->gameObject() : nullptr);
  _buttons.clear();
  for (CameraSwitchButton* button : parts.buttons) _buttons.emplace_back(button);
}

int CameraSwitch::LastLockedIndex() { return engine::PlayerPrefs::GetInt(LastLockedIndexKey, 0, {0, INT_MAX}); }

void CameraSwitch::Start() { UpdateSwitchButtons(); }

void CameraSwitch::UnlockNext() {
  // Capping before adding avoids signed overflow: a stored INT_MAX stays INT_MAX.
  engine::PlayerPrefs::SetInt(LastLockedIndexKey, std::min(LastLockedIndex(), INT_MAX - 1) + 1);
  engine::PlayerPrefs::Save();
  UpdateSwitchButtons();
}

void CameraSwitch::MoveToNext() {
  if (_index < LastLockedIndex()) MoveTo(_index + 1);
}

void CameraSwitch::MovePrev() {
  if (_index > 0) MoveTo(_index - 1);
}

void CameraSwitch::MoveTo(int index) {
  if (index < 0 || index >= static_cast<int>(_cameraPoints.size())) return;
  engine::GameObject* holder = _cameraHolder.Get();
  engine::GameObject* point = _cameraPoints[index].Get();
  if (!holder || !point) return;
  // Set only once holder and point are found, so a refused move leaves the index alone.
  _index = index;
  // Ends a move still in progress, so that two pairs of tweens never drive the holder together.
  _moveTween.Kill();
  _rotateTween.Kill();
  _moveTween = engine::DOMove(holder->transform(), point->transform().position(), MoveDuration);
  _rotateTween = engine::DORotate(holder->transform(), point->transform().eulerAngles(), MoveDuration);
  UpdateSwitchButtons();
}

void CameraSwitch::UpdateSwitchButtons() {
  const int last = LastLockedIndex();
  for (auto& ref : _buttons) {
    CameraSwitchButton* switchButton = ref.Get();
    if (!switchButton) continue;
    switchButton->gameObject().SetActive(last > 0);
    if (engine::Button* button = switchButton->GetButton())
      button->interactable = switchButton->IsNext() ? _index < last : _index > 0;
  }
}

}  // namespace spire
