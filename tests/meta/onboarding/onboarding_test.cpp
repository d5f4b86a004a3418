// Onboarding through the race and the menu screens the game builds: the menu's triggers start the steps
// that point at the workshop and exhibition buttons, the overlay shows them, and the press that follows
// is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "meta/menu/menu_btn_view_controller.h"
#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_hand.h"
#include "meta/workshop/statues_helper.h"
#include "platform/camera/camera.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "scenes/menu_interface.h"
#include "scenes/race_interface.h"
#include "scenes/scene_registry.h"
#include "services/ads/ads_manager.h"
#include "support/bare_menu_screen.h"
#include "support/built_race_scene.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using spire::MenuBtnViewController;
using spire::MenuButtonType;
using spire::Onboarding;
using spire::OnboardingStepType;

// Checks the onboarding steps by writing a player's progress to the store, loading the race with
// its menu, and reading the overlay, the buttons and the stored step back. LaunchRace prepares
// each case: it loads once, lets the test write its values, and loads again so that the menu's
// triggers read them. A running step shows a message and raises its target button; pressing that
// button stores the step and, after an interstitial, loads the button's scene. Store and scene
// registry are shared by these parts, so values must be written before the load that reads them.
constexpr int Workshop = MenuBtnViewController::WorkshopSceneBuildIndex;
constexpr int Expo = MenuBtnViewController::ExpoSceneBuildIndex;

using testing_support::BuildBareMenuScreen;

class OnboardingFlow : public testing_support::BuiltRaceScene {
 protected:
  void TearDown() override {
    BuiltRaceScene::TearDown();
    // The registry is static and outlives the test, so the two bare screens are taken out again.
    for (int index : {Workshop, Expo}) SceneManager::Unregister(index);
  }
  // A relaunch of the race for a player whose store holds `setup`'s values.
  template <class Setup>
  void LaunchRace(Setup setup) {
    // Comes before setup, so that setup's values are written after LoadRace's own preparation and
    // are the ones the second load finds.
    LoadRace(0);
    setup();
    spire::RegisterScenes();
    // Registered after the game's own scenes, so that a press on either button loads a bare screen
    // under the real build index and Current() can still tell which one.
    SceneManager::Register(Workshop, "Workshop", BuildBareMenuScreen);
    SceneManager::Register(Expo, "Expo", BuildBareMenuScreen);
    spire::KelvaraGames::AdsManager::EnsureExists();
    SceneManager::LoadScene(1);
    Step(3);
  }
  static std::string Path(MenuButtonType type) {
    return std::string(spire::RaceInterface::CanvasName) + "/" + spire::MenuInterface::MenuName + "/" +
           spire::MenuButtonTypeName(type);
  }
  static MenuBtnViewController* Button(MenuButtonType type) {
    GameObject* obj = engine::UI::Find(Path(type));
    return obj ? obj->GetComponent<MenuBtnViewController>() : nullptr;
  }
  static bool Shown(const std::string& path) { return engine::UI::Find(path) != nullptr; }
  // Gives an empty text when the label is not on screen, so a comparison fails cleanly instead of
  // reading through null.
  static std::string Message() {
    GameObject* obj = engine::UI::Find(std::string(spire::MenuInterface::OnboardingCanvasName) + "/Message/Label");
    return obj ? obj->GetComponent<engine::Text>()->text : "";
  }
  // The button must be on screen, as Button's result is used directly. A highlighted button has
  // its own canvas with overridden sorting at 99, which lifts it over the shade; one without a
  // canvas counts as not highlighted.
  static bool Highlighted(MenuButtonType type) {
    auto* canvas = Button(type)->GetComponent<engine::Canvas>();
    return canvas && canvas->overrideSorting && canvas->sortingOrder == 99;
  }
  static int Current() { return SceneManager::GetActiveScene()->buildIndex(); }
  // -1 stands for no step stored yet, which no step number can be mistaken for.
  static int LastCompleted() { return PlayerPrefs::GetInt(Onboarding::LastCompletedIndexKey, -1); }
  // Watches the interstitial out; the menu's press loads the scene when it completes.
  static void PressAndLoad(MenuButtonType type) {
    // A failed ASSERT leaves only this helper. The calling test goes on, so its checks of the
    // stored step and the scene will fail as well.
    ASSERT_TRUE(engine::UI::Click(Path(type))) << spire::MenuButtonTypeName(type);
    StepSeconds(2.0f);
  }
  // The workshop button is the target of the steps; the knives button gives the tests a second
  // open button that must stay unhighlighted and blocked.
  static void UnlockAsTheChestDoes() {
    MenuBtnViewController::UnlockMenuButton(MenuButtonType::Knives);
    MenuBtnViewController::UnlockMenuButton(MenuButtonType::Workshop);
  }
};

TEST_F(OnboardingFlow, TheChestsUnlockStartsStepOneWhosePressOnTheWorkshopIsStored) {
  LaunchRace([] {});
  EXPECT_FALSE(Onboarding::Instance()->IsNowWorking()) << "nothing is open yet";

  LaunchRace(UnlockAsTheChestDoes);
  Onboarding* onboarding = Onboarding::Instance();
  ASSERT_NE(onboarding, nullptr);
  ASSERT_TRUE(onboarding->IsNowWorking());
  EXPECT_TRUE(Shown(std::string(spire::MenuInterface::OnboardingCanvasName) + "/BlockBG"));
  EXPECT_EQ(Message(), "The workshop is open! Tap it to carve your first statue");
  EXPECT_TRUE(Highlighted(MenuButtonType::Workshop));
  EXPECT_FALSE(Highlighted(MenuButtonType::Knives));
  EXPECT_TRUE(Shown(Path(MenuButtonType::Workshop) + "/Arrow"));

  // The shade takes a press on any other button; a second step waits for this one.
  EXPECT_FALSE(engine::UI::Click(Path(MenuButtonType::Knives)));
  // Step 4 unlocks the exhibition button when it starts, so a button that is still locked proves
  // that the call was ignored while step 1 was running.
  onboarding->StartStep(OnboardingStepType::_4_IntroduceExpoMenuButton);
  EXPECT_TRUE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::Expo)) << "step 4 did not run";

  PressAndLoad(MenuButtonType::Workshop);
  EXPECT_EQ(LastCompleted(), 1);
  EXPECT_EQ(Current(), Workshop);
  EXPECT_FALSE(Onboarding::Instance()->IsNowWorking()) << "the workshop's screen starts none of these steps";
}

// Step 3 when the stored rock is fully carved, step 6 when a new rock waits after the exhibition; a rock
// with a cell left, or a later step stored, starts nothing.
TEST_F(OnboardingFlow, TheWorkshopButtonStepsFollowTheStoredRockAndProgress) {
  struct Case {
    int lastCompleted;
    const char* rockState;  // null: none stored
    bool unseenRock;
    OnboardingStepType expected;  // _0_None: nothing starts
    const char* message;
  };
  // With 2 stored, a rock of zeros starts step 3, while the single 125 is a cell still left and
  // starts nothing. With 3 stored, the same zeros start nothing, as that step is done. An unseen
  // rock starts step 6 when 5 is stored, but not when 6 is.
  const Case cases[] = {
      {2, "2:0,0,0,0,0,0,0,0,", false, OnboardingStepType::_3_IntroduceReadyWorkshopMenuButton,
       "Your statue is ready! Open the workshop"},
      {2, "2:0,0,125,0,0,0,0,0,", false, OnboardingStepType::_0_None, ""},
      {3, "2:0,0,0,0,0,0,0,0,", false, OnboardingStepType::_0_None, ""},
      {5, nullptr, true, OnboardingStepType::_6_IntroduceWorkshopMenuButton,
       "The workshop is open! Tap it to carve your first statue"},
      {6, nullptr, true, OnboardingStepType::_0_None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "last " << c.lastCompleted << " rock " << (c.rockState ? c.rockState : "none"));
    // LaunchRace runs the setup before it returns, so capturing the case by reference is enough.
    // The case is then judged from the store alone, as after a real relaunch.
    LaunchRace([&] {
      UnlockAsTheChestDoes();
      PlayerPrefs::SetInt(Onboarding::LastCompletedIndexKey, c.lastCompleted);
      if (c.rockState) PlayerPrefs::SetString("SculptureLastStateData", c.rockState);
      if (c.unseenRock) spire::StatuesHelper::SetRawSculpture(1);
    });
    const bool starts = c.expected != OnboardingStepType::_0_None;
    EXPECT_EQ(Onboarding::Instance()->IsNowWorking(), starts);
    if (!starts) continue;
    EXPECT_EQ(Message(), c.message);
    PressAndLoad(MenuButtonType::Workshop);
    // A step is stored under its own enum value, which replaces the number that setup wrote.
    EXPECT_EQ(LastCompleted(), static_cast<int>(c.expected));
  }
}

TEST_F(OnboardingFlow, AFinishedStatueOpensTheExhibitionButtonAndItsPressIsStepFour) {
  LaunchRace([] {
    UnlockAsTheChestDoes();
    // With step 3 stored, step 4 is next in line and lacks only a ready statue.
    PlayerPrefs::SetInt(Onboarding::LastCompletedIndexKey, 3);
  });
  // The same wait is enough for the periodic check further down, so nothing starting here means
  // that the check found no statue, not that it had no time to run.
  StepSeconds(0.5f);
  EXPECT_FALSE(Onboarding::Instance()->IsNowWorking()) << "no statue is ready yet";
  EXPECT_TRUE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::Expo));

  // No scene is loaded after these two calls, so only the periodic check can notice the new
  // statue.
  spire::StatuesHelper::SetRawSculpture(0);
  spire::StatuesHelper::SetReadyStatue(0);
  StepSeconds(0.5f);  // the periodic check
  ASSERT_TRUE(Onboarding::Instance()->IsNowWorking());
  EXPECT_FALSE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::Expo));
  EXPECT_EQ(Message(), "The exhibition is open! Show your statue there");
  EXPECT_TRUE(Highlighted(MenuButtonType::Expo));
  PressAndLoad(MenuButtonType::Expo);
  EXPECT_EQ(LastCompleted(), 4);
  EXPECT_EQ(Current(), Expo);
  EXPECT_FALSE(Onboarding::Instance()->IsNowWorking()) << "step 4 is not repeated in the exhibition";
}

// The hand sits over the world point as the main camera sees it and taps while shown.
TEST_F(OnboardingFlow, TheHandSitsOverItsWorldPointAndTaps) {
  LaunchRace([] {});
  Onboarding* onboarding = Onboarding::Instance();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Twenty units straight ahead is surely in front of the camera, where a projection to the screen
  // makes sense.
  const engine::Vector3 point = camera->transform().position() + camera->transform().forward() * 20.0f;
  onboarding->ShowHand(point);
  GameObject* hand = engine::UI::Find(std::string(spire::MenuInterface::OnboardingHandCanvasName) + "/Hand");
  ASSERT_NE(hand, nullptr);
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  // WorldToScreenPoint gives pixels while anchoredPosition is in canvas units, hence the division:
  // at a scale of 2, pixel 540 is placed at 270.
  const float scale = hand->GetComponentInParent<engine::Canvas>()->scaleFactor();
  const engine::Vector2 placed = hand->GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(placed.x, screen.x / scale, 0.01f);
  EXPECT_NEAR(placed.y, screen.y / scale, 0.01f);

  engine::Transform* view = hand->transform().Find("View");
  engine::Transform* circle = hand->transform().Find("TapCircle");
  // Over two taps the circle reaches its full size and the hand its angle, and both return to rest.
  float largest = 0.0f, steepest = 0.0f, smallestAfterTap = 1.0f;
  // 48 frames are 0.8 s at 60 frames a second.
  for (int frame = 0; frame < 48; ++frame) {
    Step();
    largest = std::max(largest, circle->localScale().x);
    steepest = std::max(steepest, view->localEulerAngles().x);
    // The minimum counts only once the circle has grown past 0.05, since its small size before the
    // first tap would prove nothing. A circle that never grows leaves the starting value of 1, and
    // the check for zero fails.
    if (largest > 0.05f) smallestAfterTap = std::min(smallestAfterTap, circle->localScale().x);
  }
  EXPECT_NEAR(largest, 0.058f, 0.0005f);
  // The angle is sampled once a frame and can miss the exact peak, so the check allows 0.2
  // degrees.
  EXPECT_NEAR(steepest, 30.0f, 0.2f);
  EXPECT_NEAR(smallestAfterTap, 0.0f, 0.0005f);
  onboarding->HideHand();
  EXPECT_EQ(engine::UI::Find(std::string(spire::MenuInterface::OnboardingHandCanvasName) + "/Hand"), nullptr);
}

}  // namespace
