#pragma once
// The hold ring of the hold-tutorial cohort's first level: a radial ring follows the finger and fills
// while the screen is held, and no knife is thrown before it has been filled once.
#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class RectTransform;
}

namespace spire {

class LevelManager;
class MouseInputController;
class UIRadialProgressBar;

class HoldProgressBarHandler : public Singleton<HoldProgressBarHandler> {
 public:
  struct Parts {
    MouseInputController* mouseInputController = nullptr;  // reports the finger in screen pixels
    UIRadialProgressBar* progressBar = nullptr;            // its parent is the node that follows the finger
    engine::Vector2 shift;                                 // ring offset from the finger, canvas units
    float fillDuration = 1.0f;                             // seconds of holding to fill the ring
  };
  void Configure(const Parts& parts);

  // The hold-tutorial cohort on level index 0.
  bool IsFirstTutorialLevel() const;
  // False only on that level until the ring has been filled once.
  bool ShouldThrowKnives() const;
  bool IsFirstFill() const { return _isFirstFill; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int CurrentLevelIndex() const;
  void OnTap(engine::Vector3 position);
  void OnRelease();
  void OnLevelUp();
  // Puts the ring's parent at the finger plus the shift.
  void Place(engine::Vector3 position);

  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MouseInputController> _mouseInputController;
  engine::Ref<UIRadialProgressBar> _progressBar;
  engine::Ref<engine::RectTransform> _progressHolder;
  engine::Vector2 _shift;
  float _fillDuration = 1.0f;
  bool _isInAb = false;
  bool _isTap = false;
  bool _isFirstFill = false;
  engine::Subscription _tapSubscription;
  engine::Subscription _moveSubscription;
  engine::Subscription _releaseSubscription;
  engine::Subscription _levelUpSubscription;
};

}  // namespace spire
