#pragma once
// Plays the meta screens in `--autoplay` as a patient player would: after a reading pause it does one
// thing at a time, following onboarding where it points (a popup's OK, a highlighted menu button, the
// hand's spot, a statue button's arrow), then uses the workshop's and the exhibition's own offers, and
// goes back to racing once a meta screen has nothing left to do. It lives across scene loads.
#include <string>

#include "foundation/singleton.h"
#include "platform/math/vector.h"

namespace spire {

class MetaAutoplayer : public Singleton<MetaAutoplayer> {
 public:
  static constexpr const char* InfoPopupCloseButtonPath = "InfoCanvas/Panel/CloseButton";
  static constexpr const char* HandPath = "OnboardingHandCanvas/Hand";
  static constexpr const char* OnboardingShadePath = "OnboardingCanvas/BlockBG";
  // The menu bar's buttons are "MainMenu/<type name>", each with its onboarding "Arrow".
  static constexpr const char* MenuPath = "MainMenu/";
  static constexpr const char* MainGameButtonPath = "MainMenu/MainGame";
  static constexpr const char* ReadyPopupExpoButtonPath = "WorkshopCanvas/ReadyPopup/Panel/Card/ExpoButton";
  static constexpr const char* StatueButtonsPath = "ExpoStatueCanvas/StatuePanel/Buttons/Statue";
  // Real seconds a new sight is read before acting on it, and a meta screen idles before leaving it.
  static constexpr float ReadingTime = 0.75f;
  static constexpr float IdleTime = 4.0f;
  // How often a screen with nothing to do is looked at again.
  static constexpr float LookInterval = 0.25f;

  // Makes the one autoplayer of the run, kept across scene loads.
  static MetaAutoplayer* EnsureExists();
  // Whether an onboarding shade or the information popup covers the screen now.
  static bool IsScreenCovered();

  void Awake() override;
  void Update() override;

 private:
  // One action, by priority; false when there is nothing to do.
  bool Act();
  bool PressHighlightedMenuButton();
  bool TapHand();
  bool PressStatueButton(bool arrowedOnly);
  bool BuyPlace();
  bool CollectGenerator();
  bool Press(const std::string& path);
  // Taps a world point through the main camera; false when it is off screen.
  bool TapWorld(engine::Vector3 point);
  void Tap(engine::Vector2 screen);

  float _waited = 0.0f;
  float _idle = 0.0f;
  int _scene = -1;
  bool _releasePending = false;
  engine::Vector2 _pressedAt;
};

}  // namespace spire
