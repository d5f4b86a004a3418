// The race screen's settings: the button opens the popup over the race, its switches store sound and
// vibration at once (the music follows the sound, the screen's own haptic toggle the vibration), and the
// next opening shows what was stored.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "port/ads/rodiz_ht_panel.h"
#include "race/feedback/feedback_keys.h"
#include "race/flow/game_manager.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using engine::UI;

const char* Popup = "SettingsCanvas/Popup";
const char* SoundSwitch = "SettingsCanvas/Popup/Panel/SoundRow/Switch";
const char* HapticSwitch = "SettingsCanvas/Popup/Panel/HapticRow/Switch";
const char* Close = "SettingsCanvas/Popup/Panel/CloseButton";

class SettingsPopup : public RaceSceneRun {
 protected:
  // Valid only while the popup is open: UI::Find gives null for a hidden object, and the result is
  // used without a check.
  static bool IsOn(const char* path) { return UI::Find(path)->GetComponent<engine::Toggle>()->isOn(); }
  static bool HudHapticShowsOn() {
    // Exactly one of the two pictures may be found at a time. Both showing or both hidden fails
    // here, before the answer is taken from the On picture alone.
    EXPECT_NE(UI::Find("HUDCanvas/HapticBtn/On") != nullptr, UI::Find("HUDCanvas/HapticBtn/Off") != nullptr);
    return UI::Find("HUDCanvas/HapticBtn/On") != nullptr;
  }
  void Open() {
    // ASSERT leaves the function it stands in, so these helpers have to return void.
    ASSERT_TRUE(UI::Click("HUDCanvas/SettingsButton"));
    // 0.3 seconds are 18 frames of 1/60 second; by then the popup has to be there, or in CloseIt
    // to be gone.
    StepSeconds(0.3f);
    ASSERT_NE(UI::Find(Popup), nullptr);
  }
  void CloseIt() {
    ASSERT_TRUE(UI::Click(Close));
    StepSeconds(0.3f);
    EXPECT_EQ(UI::Find(Popup), nullptr);
  }
};

TEST_F(SettingsPopup, SwitchesStoreTheirStateAtOnceAndTheNextOpeningShowsIt) {
  StartRace(0, 0, false);
  Step();
  EXPECT_EQ(UI::Find(Popup), nullptr) << "hidden until asked for";
  EXPECT_FALSE(HudHapticShowsOn()) << "vibration is off on a fresh installation";
  Open();
  EXPECT_TRUE(IsOn(SoundSwitch)) << "sound is on on a fresh installation";
  EXPECT_FALSE(IsOn(HapticSwitch));
  EXPECT_FALSE(spire::RodizHTPanel::Instance()->HTState()) << "the floating video is held back";

  ASSERT_TRUE(UI::Click(SoundSwitch));
  // The default of -1 tells a stored 0 from a key that was never written. This is read while the
  // popup is still open, so the switch itself must have stored it.
  EXPECT_EQ(PlayerPrefs::GetInt(spire::FeedbackKeys::SoundActive, -1), 0);
  // The music is recognised as the source that loops. Starting from false makes the check fail as
  // well when no looping source exists.
  bool musicMuted = false;
  for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
    if (source->loop()) musicMuted = source->mute();
  EXPECT_TRUE(musicMuted) << "the music stops at once";
  ASSERT_TRUE(UI::Click(HapticSwitch));
  EXPECT_EQ(PlayerPrefs::GetInt(spire::FeedbackKeys::IsVibrationOn, -1), 1);
  CloseIt();
  EXPECT_TRUE(HudHapticShowsOn()) << "the screen's toggle shows the new switch";
  EXPECT_FALSE(game->IsGameStarted()) << "taps on the popup never start the race";

  // Both switches now show the opposite of the first opening, so neither can be showing a fixed
  // starting state.
  Open();
  EXPECT_FALSE(IsOn(SoundSwitch));
  EXPECT_TRUE(IsOn(HapticSwitch));
  CloseIt();
}

TEST_F(SettingsPopup, TheScreensHapticToggleStoresItsStateAndTheButtonsLeaveWithTheRaceStart) {
  StartRace(0, 0, false);
  Step();
  ASSERT_TRUE(UI::Click("HUDCanvas/HapticBtn"));
  EXPECT_EQ(PlayerPrefs::GetInt(spire::FeedbackKeys::IsVibrationOn, -1), 1);
  EXPECT_TRUE(HudHapticShowsOn());
  Open();
  EXPECT_TRUE(IsOn(HapticSwitch)) << "the popup shows the switch the screen's toggle stored";
  CloseIt();

  // Starts the race by a direct call instead of a tap; one frame later both buttons must no longer
  // be found.
  game->StartGame();
  Step();
  EXPECT_EQ(UI::Find("HUDCanvas/HapticBtn"), nullptr);
  EXPECT_EQ(UI::Find("HUDCanvas/SettingsButton"), nullptr);
}

}  // namespace
}  // namespace testing_support
