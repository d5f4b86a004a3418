// The connection gate: offline play on the first two levels, the popup and ignored input from level index
// 2 on (also after the level counter goes back), and reconnecting; in the race as the game builds it, and
// in `spiredash sim` from the boot on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/menu/click_trigger.h"
#include "platform/input/input.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_manager.h"
#include "scenes/scene_registry.h"
#include "scenes/no_internet_interface.h"
#include "services/connectivity/no_internet_manager.h"
#include "services/connectivity/no_internet_proper_level_provider.h"
#include "support/built_race_scene.h"
#include "support/spiredash_run.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using spire::NoInternetManager;
using spire::NoInternetProperLevelProvider;

class OfflineRace : public testing_support::BuiltRaceScene {
 protected:
  void AddBootServices() override { spire::NoInternetInterface::Build(); }
  void TearDown() override {
    BuiltRaceScene::TearDown();
    engine::Network::SetReachable(true);
  }
  // The race at `levelIndex`, past the enabler's wait, with the gate's key as a player left it.
  void Launch(int levelIndex, bool checkWasEnabled, bool online) {
    LoadRace(0, levelIndex);
    if (checkWasEnabled) PlayerPrefs::SetInt(NoInternetProperLevelProvider::IsNoInternetCheckEnabledKey, 1);
    engine::Network::SetReachable(online);
    StepSeconds(1.5f);
  }
  // A press in the middle of the water, held for a few frames.
  static void Touch() {
    const engine::Vector2 at(engine::Screen::width * 0.5f, engine::Screen::height * 0.55f);
    engine::Input::FeedPointerButton(0, true, at);
    Step(5);
    engine::Input::FeedPointerButton(0, false, at);
    Step(2);
  }
  static bool PopupShown() { return engine::UI::Find(std::string(spire::NoInternetInterface::PopupName) + "/Panel"); }
  // A due matchmaking takes the first touch and starts the race when it hides, a few seconds later.
  static bool StartsSoon() {
    for (int frame = 0; frame < 60 * 6; ++frame, Step())
      if (spire::GameManager::Instance()->IsGameStarted()) return true;
    return false;
  }
};

TEST_F(OfflineRace, TheFirstTwoLevelsPlayOffline) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Launch(level, false, false);
    ASSERT_NE(NoInternetManager::Instance(), nullptr) << "the enabler turned the gate on";
    EXPECT_TRUE(NoInternetManager::ShouldContinueGame());
    Touch();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(StartsSoon());
    EXPECT_FALSE(PlayerPrefs::HasKey(NoInternetProperLevelProvider::IsNoInternetCheckEnabledKey));
  }
}

// Level index 2 switches the check on for good; a later start on level 0 (the counter reset) keeps it.
TEST_F(OfflineRace, FromLevelIndexTwoTheFirstTouchShowsThePopupAndIsIgnoredUntilReconnected) {
  struct Case {
    int level;
    bool checkWasEnabled;
  };
  for (const Case& c : {Case{2, false}, Case{0, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    Launch(c.level, c.checkWasEnabled, false);
    EXPECT_EQ(PlayerPrefs::GetInt(NoInternetProperLevelProvider::IsNoInternetCheckEnabledKey, 0), 1);
    EXPECT_FALSE(PopupShown()) << "nothing shows before a touch";
    Touch();
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(StartsSoon());
    Touch();
    EXPECT_TRUE(PopupShown()) << "a touch offline leaves it up";
    EXPECT_FALSE(StartsSoon());

    engine::Network::SetReachable(true);
    EXPECT_TRUE(PopupShown()) << "it waits for the next touch";
    Touch();
    EXPECT_FALSE(PopupShown());
    Touch();
    EXPECT_TRUE(StartsSoon()) << "input works again";
  }
}

// The race scene's level manager is a new one after a visit to the knife collection: the level-up that
// reaches index 2 there still switches the check on.
TEST_F(OfflineRace, ReachingLevelIndexTwoAfterAVisitToAnotherScreenSwitchesTheCheckOn) {
  LoadRace(0, 1, true);
  StepSeconds(1.5f);
  spire::RegisterScenes();
  for (int scene : {2, 1}) {
    engine::SceneManager::LoadScene(scene);
    Step(2);
  }
  for (int frame = 0; frame < 60 * 120 && spire::LevelManager::Instance()->CurrentLevelIndex() < 2; ++frame) Step();
  ASSERT_EQ(spire::LevelManager::Instance()->CurrentLevelIndex(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(NoInternetProperLevelProvider::IsNoInternetCheckEnabledKey, 0), 1);
  EXPECT_TRUE(NoInternetManager::Instance()->IsProperLevelForNoInternet());
}

TEST_F(OfflineRace, ClickTriggersForwardOnlyWhilePlayMayGoOn) {
  Launch(2, true, false);
  auto& trigger = *engine::GameObject::Create("Trigger")->AddComponent<spire::ClickTrigger>();
  int calls = 0;
  trigger.onPointerDown = trigger.onPointerUp = trigger.onClick = [&] { ++calls; };
  engine::PointerEventData data;
  trigger.OnPointerDown(data);
  trigger.OnPointerClick(data);
  EXPECT_EQ(calls, 0);
  engine::Network::SetReachable(true);
  trigger.OnPointerDown(data);
  trigger.OnPointerUp(data);
  trigger.OnPointerClick(data);
  EXPECT_EQ(calls, 3);
}

// From the boot on, offline: the autoplayer wins levels 0 and 1 without a popup; level index 2 is where
// the popup shows and the race does not start.
TEST(OfflineRun, TheAutoplayerPlaysTheFirstTwoLevelsAndIsStoppedAtTheThird) {
  std::string pattern = (fs::temp_directory_path() / "offline-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "settings.json") << R"({"network": false})";
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  const fs::path trace = dir / "t.jsonl";
  ASSERT_EQ(testing_support::Spiredash("sim --autoplay --seconds 240 --trace '" + trace.string() + "'" + data), 0);
  std::string enabled;
  testing_support::Spiredash("prefs get IsNoInternetCheckEnabled" + data, &enabled);

  int highestStarted = -1, popupShows = 0, startsAfterPopup = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["ev"] == "level.start") {
      highestStarted = std::max(highestStarted, e["level"].get<int>());
      startsAfterPopup += popupShows > 0;
    }
    if (e["ev"] == "panel.show" && e["name"] == spire::NoInternetInterface::PopupName) {
      EXPECT_EQ(highestStarted, 1) << "the popup comes only once level index 2 is loaded";
      ++popupShows;
    }
  }
  fs::remove_all(dir);
  EXPECT_EQ(highestStarted, 1);
  EXPECT_GE(popupShows, 1);
  EXPECT_EQ(startsAfterPopup, 0);
  EXPECT_EQ(enabled, "1\n");
}

}  // namespace
