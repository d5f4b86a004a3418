#pragma once
// One boost button: the rewarded-video button while the boost is off, its countdown (text and slider)
// while it runs. A click shows the video `placementName`; a watched one raises RVWatchedEvent.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace spire {

class PurchaseByRVButton;

class MultiplierButtonHolder : public engine::Component {
 public:
  struct Parts {
    PurchaseByRVButton* purchaseByRv = nullptr;
    engine::GameObject* timerHolder = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::Text* timerText = nullptr;
    std::string placementName;
  };
  void Configure(const Parts& parts);

  engine::Event<> RVWatchedEvent;

  // The video button's object shows exactly when enabled, the countdown exactly when not.
  void SetButtonEnabled(bool enabled);
  void ShowButton() { SetButtonEnabled(true); }
  void ShowTimer() { SetButtonEnabled(false); }
  void SetProgress(float progress);
  void SetTimerText(const std::string& text);
  bool IsButtonShown() const { return isButtonShown; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  engine::Ref<PurchaseByRVButton> purchaseByRv;
  engine::Ref<engine::GameObject> timerHolder;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> timerText;
  std::string placementName;
  bool isButtonShown = true;
  engine::Subscription _click;
};

}  // namespace spire
