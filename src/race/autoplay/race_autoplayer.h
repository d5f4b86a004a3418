#pragma once
// Plays the player's lane in `sim --autoplay` as a person would: it presses and releases the pointer,
// tapping to start the race and holding while the ball is safely above the knife in hand (on a bonus lane
// the ball is no danger) and neither an obstacle nor a dangerous area without its safe part is in the
// knife's way, and presses
// the result panels' buttons by their element paths: on the reward gauge it takes the rewarded video
// (watched to the end) and no-thanks in turn, then next level after a win, replay after a loss.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class Zone;

class RaceAutoplayer : public engine::Component {
 public:
  // How far above the knife in hand the ball must be, where it will be a moment later, to throw.
  static constexpr float SafeClearance = 0.75f;
  // The look-ahead of that prediction: the flight plus a frame of input latency, with margin.
  static constexpr float LookAhead = 0.1f;
  // Where on the screen the pointer goes down (fractions of width and height, y from the bottom).
  static constexpr float PressX = 0.5f;
  static constexpr float PressY = 0.45f;
  // The result panels' buttons, as the race interface names them (the leaderboard variant of the
  // level-up panel under FaceAndLeaderboard).
  static constexpr const char* NextLevelButtonPath = "HUDCanvas/LevelUpPanel/Card/LevelPanel/NextButton";
  static constexpr const char* LeaderboardNextLevelButtonPath =
      "HUDCanvas/LevelUpPanelWithLeaderboard/Card/LevelPanel/NextButton";
  static constexpr const char* GaugeSelectButtonPath = "HUDCanvas/LevelUpPanel/Card/GaugePanel/SelectButton";
  static constexpr const char* LeaderboardGaugeSelectButtonPath =
      "HUDCanvas/LevelUpPanelWithLeaderboard/Card/GaugePanel/SelectButton";
  static constexpr const char* GaugeNoThanksButtonPath = "HUDCanvas/LevelUpPanel/Card/GaugePanel/NoThanksButton";
  static constexpr const char* LeaderboardGaugeNoThanksButtonPath =
      "HUDCanvas/LevelUpPanelWithLeaderboard/Card/GaugePanel/NoThanksButton";
  static constexpr const char* ChestOfferOpenButtonPath = "HUDCanvas/ChestLostOffer/Popup/Card/OpenButton";
  static constexpr const char* ChestOfferCloseButtonPath = "HUDCanvas/ChestLostOffer/Popup/Card/CloseButton";
  static constexpr const char* ReplayButtonPath = "HUDCanvas/GameOverPanel/Card/Content/ReplayButton";
  // The reward chest of a won tournament covers the panel until it is collected.
  static constexpr const char* ChestCollectButtonPath = "HUDCanvas/ChestPopup/CollectButton";
  // How long a shown result panel is read before its button is pressed, real seconds.
  static constexpr float ResultReadingTime = 0.75f;

  // Whether the player's lane may throw now.
  static bool IsSafeToThrow(Zone* yourZone);
  // In the later bonus stages: the knife in hand aims at a paying target, not at an obstacle.
  static bool AimsAtPayingTarget(Zone* yourZone);

  void Update() override;

 private:
  void Press(bool down);
  // Presses the shown result panel's button once it has been on screen long enough; true while one shows.
  bool PressResultButton();
  // The button to press next on the result panels, or null while none is shown.
  const char* ResultButton() const;

  bool _pressed = false;
  bool _tapPending = false;
  float _resultShownFor = 0.0f;
  int _gaugeChoices = 0;  // gauges answered so far: even ones take the video, odd ones say no thanks
};

}  // namespace spire
