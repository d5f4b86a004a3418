// A game controller (SDL's virtual one) plays the race the game builds: A held is the hold, the d-pad moves
// a focus onto a result panel's button and A presses it, B is the back key, and unplugging lets go.
#include <SDL.h>

#include "platform/haptics/haptics.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/ui_focus.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "race/feedback/vibration_manager.h"
#include "support/race_scene_run.h"

namespace {

using engine::Gamepad;

// Runs the race scene with a virtual controller that tests plug in, press and unplug. Polling is a
// system in the input phase of the player loop, so a button changed here reaches the game only
// with a later Step.
class GamepadRace : public testing_support::RaceSceneRun {
 protected:
  void SetUp() override {
    RaceSceneRun::SetUp();
    // SDL drops joystick events while the application has no focused window, unless this hint
    // allows them.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(Gamepad::Install()) << SDL_GetError();
    engine::Haptics::UseGameControllers();
    _poll = engine::PlayerLoop::AddSystem(engine::LoopPhase::Input, [] { Gamepad::Poll(); });
  }
  void TearDown() override {
    // The order matters: the pad is detached while SDL's joystick support is still up, and the
    // polling system is removed before the gamepad code it calls shuts down.
    Unplug();
    engine::PlayerLoop::RemoveSystem(_poll);
    Gamepad::Shutdown();
    engine::Haptics::Shutdown();
    RaceSceneRun::TearDown();
  }
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &rumbles;
    // SDL takes a plain function pointer, so the lambda cannot capture and reaches the counter
    // through userdata. Both motors at zero means stop, which is not counted; returning 0 reports
    // success.
    desc.Rumble = [](void* count, Uint16 low, Uint16 high) {
      if (low || high) ++*static_cast<int*>(count);
      return 0;
    };
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    _pad = SDL_JoystickOpen(index);
    ASSERT_NE(_pad, nullptr) << SDL_GetError();
  }
  // Does nothing without a pad, so TearDown can call it after a test has already unplugged.
  void Unplug() {
    if (!_pad) return;
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(_pad)) index = i;
    SDL_JoystickClose(_pad);
    _pad = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  void Set(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(_pad, button, down); }
  // A short press: down for a few frames, then up.
  void Tap(SDL_GameControllerButton button) {
    Set(button, true);
    // The frames in between let a poll see the button down; setting and clearing it without a Step
    // could go unnoticed.
    Step(3);
    Set(button, false);
    Step(3);
  }

  int rumbles = 0;
  SDL_Joystick* _pad = nullptr;
  int _poll = 0;
};

TEST_F(GamepadRace, HoldingAPlaysALevelToItsEndAndThePadWorksItsPanel) {
  StartRace(0, 0, false);
  Step(30);
  PlugIn();  // after the game started: found when plugged in
  Step(2);
  ASSERT_TRUE(Gamepad::connected());
  Set(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(PlayUntilDecided(120.0f)) << "holding A plays the level to its end";
  EXPECT_TRUE(won) << "the hold alone wins the first level";
  Set(SDL_CONTROLLER_BUTTON_A, false);
  Step(2);
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "letting go of A ends the press";

  // The result panel: its buttons show after a while; the d-pad finds one and A presses it.
  engine::Button* pressed = nullptr;
  // The panel's buttons appear late, so the d-pad is tried once a second for up to 15 rounds,
  // ending as soon as something has the focus.
  for (int second = 0; second < 15 && !engine::UiFocus::Current(); ++second) {
    StepSeconds(1.0f);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  }
  // The cast gives null both when nothing is focused and when the focus is not a button, so the
  // assertion below covers both.
  auto* focused = dynamic_cast<engine::Button*>(engine::UiFocus::Current());
  ASSERT_NE(focused, nullptr) << "the d-pad moved the focus onto a panel button";
  EXPECT_TRUE(focused->focused) << "the focused button shows it";
  // The path is taken before the press, so the failure message does not depend on the button still
  // existing afterwards.
  const std::string path = engine::UI::PathOf(focused->gameObject());
  focused->onClick.Subscribe(&focused->gameObject(), [&] { pressed = focused; });
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(pressed, focused) << path << " was pressed by A";

  bool back = false;
  Set(SDL_CONTROLLER_BUTTON_B, true);
  for (int i = 0; i < 3; ++i) {
    Step();
    // The result is gathered over the frames, because a key-down signal may hold for just one of
    // them.
    back = back || engine::Input::BackKeyDown();
  }
  Set(SDL_CONTROLLER_BUTTON_B, false);
  Step(2);
  EXPECT_TRUE(back) << "B is the back key";
}

TEST_F(GamepadRace, UnpluggingWhileHoldingLetsGo) {
  StartRace(0, 0, false);
  PlugIn();
  Set(SDL_CONTROLLER_BUTTON_A, true);
  Step(5);
  ASSERT_TRUE(engine::Input::GetMouseButton(0)) << "A held is the press";
  // The button is never released here, so the end of the press has to come from the disconnection
  // itself.
  Unplug();
  Step(3);
  EXPECT_FALSE(Gamepad::connected());
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "a controller pulled out mid-hold releases the press";
  PlugIn();
  // Plugging in attaches a new virtual device with no button down, so A has to be pressed again.
  Set(SDL_CONTROLLER_BUTTON_A, true);
  Step(5);
  EXPECT_TRUE(engine::Input::GetMouseButton(0)) << "a controller plugged in again plays";
}

}  // namespace

namespace {

TEST_F(GamepadRace, RumblePlaysTheHapticsOnlyWhileTheSettingIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "haptics on" : "haptics off");
    StartRace(0, 0, false);
    spire::VibrationManager::OnHapticStateChanged(on);  // as the settings switch does
    PlugIn();
    // The counter belongs to the fixture and carries over between rounds, so it starts again from
    // zero before the hold.
    rumbles = 0;
    Set(SDL_CONTROLLER_BUTTON_A, true);
    // Both rounds hold A for the same six seconds, so the setting is what should make the
    // difference between some rumbles and none.
    StepSeconds(6.0f);
    Set(SDL_CONTROLLER_BUTTON_A, false);
    Step(2);
    if (on)
      EXPECT_GT(rumbles, 0) << "the throws' haptics rumble the controller";
    else
      EXPECT_EQ(rumbles, 0);
    // Each round detaches its pad, since the next PlugIn overwrites the handle and would leave the
    // old device attached.
    Unplug();
  }
}

}  // namespace
