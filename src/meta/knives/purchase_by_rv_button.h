#pragma once
// The button behind every offer paid with a rewarded video: interactable, with its "video ready" look,
// exactly while a video is available. It never shows a video itself; its owner does on ClickedEvent.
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

class PurchaseByRVButton : public engine::Component {
 public:
  struct Parts {
    engine::Button* button = nullptr;
    std::vector<engine::GameObject*> activeTransforms;    // shown while a video is available
    std::vector<engine::GameObject*> inactiveTransforms;  // shown while none is
    engine::Text* coinText = nullptr;                     // optional
  };
  void Configure(const Parts& parts);

  engine::Event<> ClickedEvent;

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
  void UpdateState(bool available);

  engine::Ref<engine::Button> button;
  std::vector<engine::Ref<engine::GameObject>> activeTransforms;
  std::vector<engine::Ref<engine::GameObject>> inactiveTransforms;
  engine::Ref<engine::Text> coinText;
  bool isInitialized = false;
  engine::Subscription _click;
  engine::Subscription _availability;
};

}  // namespace spire
