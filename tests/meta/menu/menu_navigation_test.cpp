// The bottom menu as the race and the knife collection build it: locks, scene loads through
// interstitials, markers and the blocker, the back arrow.
#include <gtest/gtest.h>

#include <string>

#include "app/back_key.h"
#include "foundation/ab_cohort.h"
#include "meta/knives/knives_helper.h"
#include "meta/menu/back_button.h"
#include "meta/menu/menu_blocker.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/onboarding/onboarding.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "race/feedback/wrong_action_message.h"
#include "race/flow/game_manager.h"
#include "scenes/menu_interface.h"
#include "scenes/knife_collection_scene.h"
#include "scenes/race_interface.h"
#include "scenes/scene_registry.h"
#include "services/ads/ads_manager.h"
#include "support/bare_menu_screen.h"
#include "support/built_race_scene.h"
#include "support/trace_capture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using spire::MenuBtnViewController;
using spire::MenuButtonType;

constexpr int Workshop = MenuBtnViewController::WorkshopSceneBuildIndex;
constexpr int Expo = MenuBtnViewController::ExpoSceneBuildIndex;
constexpr int Preview = MenuBtnViewController::KnifePreviewSceneBuildIndex;

using testing_support::BuildBareMenuScreen;

class MenuNavigation : public testing_support::BuiltRaceScene {
 protected:
  void TearDown() override {
    BuiltRaceScene::TearDown();
    for (int index : {Workshop, Expo, Preview}) SceneManager::Unregister(index);
  }
  // Loads the race for a player with the given buttons unlocked, as a relaunch after they were opened;
  // one past onboarding has no step's shade over the menu.
  void LaunchRace(int cohorts, std::initializer_list<MenuButtonType> unlocked, bool pastOnboarding = false) {
    LoadRace(cohorts);
    for (MenuButtonType type : unlocked) MenuBtnViewController::UnlockMenuButton(type);
    if (pastOnboarding) PastOnboarding();
    spire::RegisterScenes();
    spire::BackKey::Install();
    spire::KelvaraGames::AdsManager::EnsureExists();
    Load(1);
  }
  static void PastOnboarding() { PlayerPrefs::SetInt(spire::Onboarding::LastCompletedIndexKey, 6); }
  static void Load(int index) {
    SceneManager::LoadScene(index);
    Step();
  }
  static int CurrentScene() { return SceneManager::GetActiveScene()->buildIndex(); }
  static std::string Path(const char* canvas, MenuButtonType type) {
    return std::string(canvas) + "/" + spire::MenuInterface::MenuName + "/" + spire::MenuButtonTypeName(type);
  }
  // Found under the canvas also while the bar is hidden.
  static engine::Transform* Under(const char* canvas, const std::string& path) {
    for (auto& obj : SceneManager::GetActiveScene()->objects())
      if (obj->name() == canvas && !obj->transform().parent()) return obj->transform().Find(path);
    return nullptr;
  }
  static MenuBtnViewController* Button(const char* canvas, MenuButtonType type) {
    engine::Transform* t =
        Under(canvas, std::string(spire::MenuInterface::MenuName) + "/" + spire::MenuButtonTypeName(type));
    return t ? t->gameObject().GetComponent<MenuBtnViewController>() : nullptr;
  }
  static GameObject* Bar(const char* canvas) {
    engine::Transform* t = Under(canvas, spire::MenuInterface::MenuName);
    return t ? &t->gameObject() : nullptr;
  }
  static int Interstitials(testing_support::TraceCapture& trace) {
    int count = 0;
    for (auto& event : trace.Events("ads")) count += event["op"] == "ShowInterstitial";
    return count;
  }
};

TEST_F(MenuNavigation, FreshInstallLocksEveryFeatureAndHidesTheMenu) {
  LaunchRace(0, {});
  for (MenuButtonType type : {MenuButtonType::Knives, MenuButtonType::Workshop, MenuButtonType::Expo})
    EXPECT_TRUE(MenuBtnViewController::IsMenuButtonLocked(type)) << spire::MenuButtonTypeName(type);
  EXPECT_FALSE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::MainGame));
  GameObject* bar = Bar(spire::RaceInterface::CanvasName);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->activeInHierarchy());

  // A locked press says why and stays on the race.
  testing_support::TraceCapture trace;
  auto* message = spire::WrongActionMessage::Instance();
  ASSERT_NE(message, nullptr);
  Button(spire::RaceInterface::CanvasName, MenuButtonType::Workshop)->OnClick();
  EXPECT_EQ(message->Message(), "Win a tournament to unlock");
  Button(spire::RaceInterface::CanvasName, MenuButtonType::Expo)->OnClick();
  EXPECT_EQ(message->Message(), "Finish your first statue to unlock");
  Step(5);
  EXPECT_EQ(CurrentScene(), 1);
  EXPECT_EQ(Interstitials(trace), 0);
}

TEST_F(MenuNavigation, UnlockKeysAreStoredByTheButtonsNames) {
  LoadRace(0);
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::MainGame);
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Expo);
  EXPECT_FALSE(PlayerPrefs::HasKey("MenuButtonIsUnlocked_MainGame"));
  EXPECT_EQ(PlayerPrefs::GetInt("MenuButtonIsUnlocked_Expo", 0), 1);
  EXPECT_TRUE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::Knives));
  EXPECT_FALSE(MenuBtnViewController::IsMenuButtonLocked(MenuButtonType::Expo));
}

TEST_F(MenuNavigation, KnivesButtonOpensTheCollectionAndTheBackArrowReturns) {
  LaunchRace(0, {MenuButtonType::Knives, MenuButtonType::Workshop}, /*pastOnboarding=*/true);
  SceneManager::Unregister(Workshop);  // a build without the workshop's screen
  const char* race = spire::RaceInterface::CanvasName;
  ASSERT_TRUE(Bar(race)->activeInHierarchy());
  // The race's own button is the current one.
  EXPECT_FLOAT_EQ(Button(race, MenuButtonType::MainGame)->transform().localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(Button(race, MenuButtonType::Knives)->transform().localScale().x, 1.0f);

  testing_support::TraceCapture trace;
  ASSERT_TRUE(engine::UI::Click(Path(race, MenuButtonType::Knives)));
  Step();
  ASSERT_EQ(CurrentScene(), spire::KnifeCollectionScene::BuildIndex);
  const char* knives = spire::KnifeCollectionScene::CanvasName;
  EXPECT_FLOAT_EQ(Button(knives, MenuButtonType::Knives)->transform().localScale().x, 1.25f);

  // Inside the collection the knives button does nothing, though its press is still told.
  int presses = 0;
  auto pressed = Button(knives, MenuButtonType::Knives)->ClickEvent.Subscribe([&] { ++presses; });
  ASSERT_TRUE(engine::UI::Click(Path(knives, MenuButtonType::Knives)));
  Step(3);
  EXPECT_EQ(CurrentScene(), spire::KnifeCollectionScene::BuildIndex);
  EXPECT_EQ(presses, 1);

  // The workshop is open but not part of this build: the press gets the locked feedback, not a blank screen.
  auto* workshop = Button(knives, MenuButtonType::Workshop);
  EXPECT_TRUE(workshop->IsLocked());
  workshop->OnClick();
  Step(3);
  EXPECT_EQ(CurrentScene(), spire::KnifeCollectionScene::BuildIndex);

  // The back arrow (and the back key) lead to the race after one frame; then back once more by the menu.
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
  Step();
  ASSERT_EQ(CurrentScene(), 1);
  ASSERT_TRUE(engine::UI::Click(Path(race, MenuButtonType::Knives)));
  Step();
  EXPECT_EQ(CurrentScene(), spire::KnifeCollectionScene::BuildIndex);
  ASSERT_TRUE(engine::UI::Click(Path(knives, MenuButtonType::MainGame)));
  Step();
  EXPECT_EQ(CurrentScene(), 1);
  EXPECT_EQ(Interstitials(trace), 3);
}

TEST_F(MenuNavigation, KnivesButtonInThePreviewDoesNothing) {
  LaunchRace(0, {MenuButtonType::Knives, MenuButtonType::Workshop});
  SceneManager::Register(Preview, "KnifePreview", BuildBareMenuScreen);
  Load(Preview);
  testing_support::TraceCapture trace;
  auto* knives = Button("ScreenCanvas", MenuButtonType::Knives);
  ASSERT_NE(knives, nullptr);
  EXPECT_FLOAT_EQ(knives->transform().localScale().x, 1.25f);
  knives->OnClick();
  Step(3);
  EXPECT_EQ(CurrentScene(), Preview);
  EXPECT_EQ(Interstitials(trace), 0);
}

// Leaving the workshop or the exhibition skips the interstitial only in the LowerAdFrequency cohort;
// going there always shows one.
TEST_F(MenuNavigation, LowerAdFrequencySkipsTheInterstitialOnlyWhenLeavingMetaScreens) {
  struct Case {
    int cohorts;
    int from;
    MenuButtonType press;
    int to;
    int interstitials;
  };
  const int lower = static_cast<int>(spire::ABCohort::LowerAdFrequency);
  const Case cases[] = {
      {lower, Workshop, MenuButtonType::MainGame, 1, 0},   {lower, 1, MenuButtonType::Workshop, Workshop, 1},
      {lower, Expo, MenuButtonType::Knives, 2, 0},         {lower, 2, MenuButtonType::Expo, Expo, 1},
      {0, Workshop, MenuButtonType::MainGame, 1, 1},       {0, Expo, MenuButtonType::Workshop, Workshop, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cohorts " << c.cohorts << " from " << c.from << " press "
                                    << spire::MenuButtonTypeName(c.press));
    LaunchRace(c.cohorts, {MenuButtonType::Knives, MenuButtonType::Workshop, MenuButtonType::Expo});
    // A player with every screen open is past onboarding, whose shade would cover the menu.
    PastOnboarding();
    SceneManager::Register(Workshop, "Workshop", BuildBareMenuScreen);
    SceneManager::Register(Expo, "Expo", BuildBareMenuScreen);
    Load(c.from);
    const char* canvas = c.from == 1 ? spire::RaceInterface::CanvasName
                         : c.from == 2 ? spire::KnifeCollectionScene::CanvasName
                                       : "ScreenCanvas";
    testing_support::TraceCapture trace;
    ASSERT_TRUE(engine::UI::Click(Path(canvas, c.press)));
    Step();
    EXPECT_EQ(CurrentScene(), c.to);
    EXPECT_EQ(Interstitials(trace), c.interstitials);
  }
}

TEST_F(MenuNavigation, MarkersStayHiddenWhileTheMenuIsBlocked) {
  LaunchRace(0, {MenuButtonType::Knives, MenuButtonType::Workshop}, /*pastOnboarding=*/true);
  SceneManager::Unregister(Workshop);  // the highlighted button's press is seen without leaving the race
  const char* race = spire::RaceInterface::CanvasName;
  auto* knives = Button(race, MenuButtonType::Knives);
  auto* workshop = Button(race, MenuButtonType::Workshop);
  GameObject* marker = engine::UI::Find(Path(race, MenuButtonType::Knives) + "/Marker");
  ASSERT_NE(marker, nullptr);
  auto* blocker = engine::UI::Find("MenuBlockerCanvas/Shade")->GetComponent<spire::MenuBlocker>();
  ASSERT_NE(blocker, nullptr);

  // A new knife shows the knives marker within a check; the workshop has nothing new.
  spire::KnivesHelper::OpenNextKnife();
  StepSeconds(1.0f);
  EXPECT_TRUE(knives->SignShown());
  EXPECT_NEAR(marker->transform().localScale().x, 1.0f, 0.26f);
  EXPECT_FALSE(workshop->SignShown());

  // Blocking hides it at once and keeps it hidden through many checks.
  blocker->Block();
  EXPECT_TRUE(blocker->IsBlocked());
  EXPECT_FALSE(knives->SignShown());
  EXPECT_EQ(marker->transform().localScale().x, 0.0f);
  StepSeconds(3.0f);
  EXPECT_FALSE(knives->SignShown());
  EXPECT_EQ(marker->transform().localScale().x, 0.0f);
  // The shade takes the presses, except on a highlighted button.
  EXPECT_FALSE(engine::UI::Click(Path(race, MenuButtonType::Workshop)));
  workshop->Highlight();
  EXPECT_TRUE(engine::UI::Click(Path(race, MenuButtonType::Workshop)));  // not in this build: stays here
  workshop->StopHighlighting();
  EXPECT_FALSE(engine::UI::Click(Path(race, MenuButtonType::Workshop)));
  EXPECT_EQ(CurrentScene(), 1);

  blocker->Unblock();
  StepSeconds(1.0f);
  EXPECT_TRUE(knives->SignShown());
  EXPECT_GT(marker->transform().localScale().x, 0.5f);

  // Once the knife is seen the marker pops away and the checks leave it hidden.
  PlayerPrefs::DeleteKey(spire::KnivesHelper::UnseenKnfeExistsKey);
  knives->HideImportantSign();
  StepSeconds(1.0f);
  EXPECT_FALSE(knives->SignShown());
  EXPECT_EQ(marker->transform().localScale().x, 0.0f);
}

// The bar lives on the race screen across levels: shown before each start, hidden during the race, and
// its marker still reacts on the next level.
TEST_F(MenuNavigation, BarComesBackForTheNextLevel) {
  LoadRace(0, 0, /*autoplay=*/true);
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Knives);
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Workshop);
  PastOnboarding();  // else the autoplayer follows step 1 into the workshop
  spire::RegisterScenes();
  Load(1);
  const char* race = spire::RaceInterface::CanvasName;
  GameObject* bar = Bar(race);
  auto* knives = Button(race, MenuButtonType::Knives);
  ASSERT_NE(bar, nullptr);
  std::vector<int> startedLevels;
  auto started = spire::GameManager::Instance()->LevelStartEvent.Subscribe(
      [&](int level) { startedLevels.push_back(level); });
  // A knife opens during the second level; the marker waits for the bar and shows as soon as it is back.
  bool knifeOpened = false, barShownBetween = false, markerWithBar = false;
  for (int frame = 0; frame < 60 * 240 && startedLevels.size() < 2; ++frame) {
    Step();
    if (startedLevels.size() == 1 && !knifeOpened) {
      EXPECT_FALSE(knives->SignShown());
      spire::KnivesHelper::OpenNextKnife();
      knifeOpened = true;
    }
    if (knifeOpened && startedLevels.size() == 1 && bar->activeInHierarchy()) {
      barShownBetween = true;
      markerWithBar = markerWithBar || knives->SignShown();
    }
  }
  // The autoplayer starts the first level in the load frame; the next two follow.
  ASSERT_EQ(startedLevels, (std::vector<int>{1, 2}));
  EXPECT_TRUE(barShownBetween);
  EXPECT_TRUE(markerWithBar);
  EXPECT_FALSE(bar->activeInHierarchy());
  EXPECT_FLOAT_EQ(Button(race, MenuButtonType::MainGame)->transform().localScale().x, 1.25f);
}

}  // namespace
