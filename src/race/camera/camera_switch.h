#pragma once
// The exhibition's camera viewpoints: the holder tweens between the viewpoints unlocked so far, stepped
// by the two switch buttons, which show only once a second viewpoint is unlocked.
#include <vector>

#include "foundation/singleton.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class CameraSwitchButton;

class CameraSwitch : public Singleton<CameraSwitch> {
 public:
  static constexpr const char* LastLockedIndexKey = "LastLockedIndex";
  static constexpr float MoveDuration = 1.0f;

  struct Parts {
    engine::Transform* cameraHolder = nullptr;
    std::vector<engine::Transform*> cameraPoints;
    std::vector<CameraSwitchButton*> buttons;
  };
  void Configure(const Parts& parts);

  // Index of the last unlocked viewpoint (stored, 0 by default).
  static int LastLockedIndex();
  // Only one viewpoint is unlocked.
  bool IsUnswitchable() const { return LastLockedIndex() <= 0; }
  bool IsFirst() const { return _index == 0; }
  bool IsLast() const { return _index == LastLockedIndex(); }
  int Index() const { return _index; }

  // Unlocks one more viewpoint (stored at once).
  void UnlockNext();
  void MoveToNext();
  void MovePrev();
  // Tweens the holder to viewpoint `index` (position and rotation, one second each).
  void MoveTo(int index);
  // Shows the buttons once a second viewpoint is unlocked; a button at its end is not interactable.
  void UpdateSwitchButtons();

  void Start() override;

 private:
  engine::Ref<engine::GameObject> _cameraHolder;
  std::vector<engine::Ref<engine::GameObject>> _cameraPoints;
  std::vector<engine::Ref<CameraSwitchButton>> _buttons;
  engine::Tween _moveTween;
  engine::Tween _rotateTween;
  int _index = 0;
};

}  // namespace spire
