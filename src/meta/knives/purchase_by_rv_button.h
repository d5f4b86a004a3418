#pragma once
// The button of every offer paid with a rewarded video: raises ClickedEvent when pressed and looks
// available (interactable, `activeTransforms` shown) exactly while a video is. It never shows the video
// itself; its owner does on ClickedEvent.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace spire {

namespace KelvaraGames {
class AdsManager;
}

class PurchaseByRVButton : public engine::Component {
 public:
  engine::Event<> ClickedEvent;

  engine::Ref<engine::Button> button;
  std::vector<engine::Ref<engine::GameObject>> activeTransforms;
  std::vector<engine::Ref<engine::GameObject>> inactiveTransforms;
  engine::Ref<engine::Text> coinText;

  bool Interactable() const;
  void SetInteractable(bool interactable);
  void Show();
  void Hide();
  void SetCoinText(const std::string& text);
  void SetCoinTextScale(float scale);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void Refresh();

  engine::Ref<KelvaraGames::AdsManager> _adsManager;
  engine::Subscription _click;
  engine::Subscription _availability;
  bool _isInitialized = false;
};

}  // namespace spire
