#pragma once
// One bottom-menu button: locked until its feature opens ("MenuButtonIsUnlocked_" + the button's name,
// present once unlocked and never removed; the main game is always open), a pulsing marker while
// something new waits behind it, and a press that loads its scene after an interstitial.
#include <string>

#include "meta/menu/menu_button_type.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
}  // namespace engine

namespace spire {

class MenuBlocker;

class MenuBtnViewController : public engine::Component {
 public:
  static constexpr const char* UnlockKeyPrefix = "MenuButtonIsUnlocked_";
  static constexpr int MainSceneBuildIndex = 1;
  static constexpr int KnivesSceneBuildIndex = 2;
  static constexpr int WorkshopSceneBuildIndex = 3;
  static constexpr int ExpoSceneBuildIndex = 4;
  static constexpr int KnifePreviewSceneBuildIndex = 5;

  // Objects of the button the scene builds; any but `button` may be absent.
  struct Parts {
    MenuButtonType buttonType = MenuButtonType::MainGame;
    engine::Button* button = nullptr;
    engine::GameObject* arrow = nullptr;  // onboarding pointer
    engine::GameObject* outline = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* lockedSprite = nullptr;  // the icon's look while locked
    engine::GameObject* unlockedSprite = nullptr;
    engine::GameObject* importantSign = nullptr;  // the marker
    engine::GameObject* btnActiveBg = nullptr;    // shown on the current screen's button
    MenuBlocker* blocker = nullptr;
    float customUpdateDeltaTime = 0.25f;
  };
  void Configure(const Parts& parts);

  // Raised on every press, locked or not.
  engine::Event<> ClickEvent;

  static std::string UnlockKey(MenuButtonType type);
  static void UnlockMenuButton(MenuButtonType type);
  static bool IsMenuButtonLocked(MenuButtonType type);
  // Loads a scene by build index.
  static void LoadSceneInternal(int sceneIndex);
  // The button type whose screen scene `sceneIndex` is (the collection and the preview are the knives').
  static MenuButtonType CurrentType(int sceneIndex);
  // The scene a button of `type` leads to.
  static int TargetScene(MenuButtonType type);

  // Locked by its key, or its screen is not part of this build (a press then gets the locked feedback
  // rather than a blank screen).
  bool IsLocked() const;
  MenuButtonType ButtonType() const { return _buttonType; }
  bool SignShown() const { return _signShown; }

  void OnClick();
  void ShowArrow();
  void HideArrow();
  // Lifts the button above every overlay (the blocker's shade included) until StopHighlighting.
  void Highlight();
  void StopHighlighting();
  void ShowImportantSign();
  void HideImportantSign();
  void HideImportantSignImmediately();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int CurrentSceneIndex() const;
  engine::Routine CustomUpdate();
  void UpdateSign();
  void UpdateIcon();
  bool HasNewContent() const;
  void KillSignTweens();
  // Onboarding: steps 1, 6 and 3 when the button shows; step 3 from the workshop marker, step 4 from the
  // periodic check.
  void StartOnboardingOnShow() const;
  void StartReadyRockStepFromMarker() const;
  void StartExpoButtonStep() const;
  // What the workshop and the exhibition leave in the store, read the way the menu needs it.
  static bool IsWorkshopOpen();
  static bool IsExpoOpen();
  static bool IsMatchmakingRunning();

  MenuButtonType _buttonType = MenuButtonType::MainGame;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _arrow, _outline, _icon, _lockedSprite, _unlockedSprite, _importantSign,
      _btnActiveBg;
  engine::Ref<MenuBlocker> _blocker;
  engine::Ref<engine::Canvas> _highlightCanvas;
  float _customUpdateDeltaTime = 0.25f;
  engine::Sequence _showSequence;
  engine::Tween _hideSequence;
  engine::RoutineHandle _customUpdate;
  bool _signShown = false;
  bool _isHt = false;
  // Whether the port layer was last told that the main game is the current screen.
  static inline bool _isMainGameCurrent = false;
};

}  // namespace spire
