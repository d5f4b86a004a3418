#pragma once
// The pointing hand of onboarding: placed over a world point (seen through the main camera) on the
// enclosing canvas, it taps in a loop while shown.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
}

namespace spire {

class OnboardingHand : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* view = nullptr;        // the hand, turned to tap
    engine::GameObject* viewCircle = nullptr;  // the circle that grows under the finger
  };
  void Configure(const Parts& parts);

  float tapAngle = 30.0f;
  float tapAngleAnimationDuration = 0.2f;

  void Show(engine::Vector3 worldPoint);
  void Hide();
  bool IsShown() const;
  // The hand's anchored position becomes the world point's place on the canvas.
  void SetPosition(engine::Vector3 worldPoint);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine TapLoop();
  void Tap();
  void Release();
  void KillTweens(bool complete = false);

  engine::Ref<engine::GameObject> _view, _viewCircle;
  engine::Tween _viewTween, _circleTween;
};

}  // namespace spire
