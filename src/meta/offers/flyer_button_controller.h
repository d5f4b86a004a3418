#pragma once
// The flying gift: every so often a squashing gift crosses the screen from right to left; a tap opens
// the gift popup. Only in cohort NewRVsAndFlyingGift, and at most once every two minutes of game time.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace spire {

class FlyerButtonController : public engine::Component {
 public:
  static constexpr float ShowPeriod = 120.0f;
  // Game time when a flyer last appeared; 0 before the first.
  static inline float shownTime = 0.0f;

  struct Parts {
    engine::RectTransform* rectTransform = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* view = nullptr;  // the picture
  };
  void Configure(const Parts& parts);

  static bool ShouldInitializeFlyer();

  void StartFlyer();
  void Hide();
  bool IsShown() const;

  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  void OnClicked();

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> view;
  engine::Tween moveSequence;
  engine::Tween squash;
  float initialY = 0.0f;
  engine::Subscription _click;
  engine::Subscription _popupClose;
};

}  // namespace spire
