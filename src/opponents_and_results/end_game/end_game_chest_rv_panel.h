#pragma once
// The chest-lost offer: when the first bonus stage's knives run out with blocks left, it shows the coins
// the level has earned and offers to open the chest anyway for a rewarded video. A watched video crashes
// the rest of the tower, whose chest then ends the level; closing (or a failed video) wins it as is.
#include "foundation/singleton.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace spire {

class EndGameChestRVPanel : public Singleton<EndGameChestRVPanel> {
 public:
  static constexpr const char* OpenChestRVPlacement = "OpenChest";
  static constexpr float CloseButtonDelay = 2.0f;
  static constexpr float CloseButtonFade = 0.5f;
  static constexpr float MagicCrashDelay = 0.25f;
  static constexpr float CloseDelay = 0.2f;

  // Set by the interface before the popup is first shown.
  struct Parts {
    engine::GameObject* popup = nullptr;  // the whole popup, hidden until shown
    engine::GameObject* openChestButton = nullptr;
    engine::CanvasGroup* closeButton = nullptr;
    engine::Text* collectedCoinsCountText = nullptr;
  };
  void Configure(const Parts& parts);

  void Show();
  void Hide();
  bool IsShown() const;
  void OnOpenChestButtonClicked();
  void OnCloseButtonClicked();

 private:
  engine::Routine ShowCloseButtonLater();
  engine::Routine CrashTowerLater();
  engine::Routine CloseLater();

  engine::Ref<engine::GameObject> _popup;
  engine::Ref<engine::GameObject> _openChestButton;
  engine::Ref<engine::CanvasGroup> _closeButton;
  engine::Ref<engine::Text> _collectedCoinsCountText;
  bool _openClicked = false;
};

}  // namespace spire
