// `spiredash sim --script` reaches the menu's buttons by their element paths, as a tester's script would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/spiredash_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Spiredash;

TEST(MenuScriptScenario, ClicksAndTheBackKeyMoveBetweenRaceAndCollection) {
  std::string pattern = (fs::temp_directory_path() / "menu-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  ASSERT_EQ(Spiredash("prefs set MenuButtonIsUnlocked_Knives int 1" + data), 0);
  ASSERT_EQ(Spiredash("prefs set MenuButtonIsUnlocked_Workshop int 1" + data), 0);
  // Past the workshop's onboarding, which holds the menu until the rock is tapped.
  ASSERT_EQ(Spiredash("prefs set OnboardingLastCompletedIndex int 2" + data), 0);
  std::ofstream(dir / "script.json") << R"([
    {"at": 1.0, "click": "HUDCanvas/MainMenu/Workshop"},
    {"at": 1.8, "click": "WorkshopCanvas/MainMenu/Knives"},
    {"at": 2.5, "click": "KnivesCanvas/InfoButton"},
    {"at": 3.0, "key": "back"},
    {"at": 3.5, "key": "back"},
    {"at": 4.5, "click": "HUDCanvas/MainMenu/Knives"},
    {"at": 5.5, "click": "KnivesCanvas/MainMenu/MainGame"}])";
  const fs::path trace = dir / "t.jsonl";
  ASSERT_EQ(Spiredash("sim --seconds 7 --script '" + (dir / "script.json").string() + "' --trace '" + trace.string() +
                      "'" + data),
            0);

  std::vector<int> loads;
  int interstitials = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["ev"] == "scene.load") loads.push_back(e["index"]);
    if (e["ev"] == "ads" && e["op"] == "ShowInterstitial") ++interstitials;
  }
  fs::remove_all(dir);
  // The first back key closes the info popup, the second takes the back arrow (no interstitial); the menu's
  // own presses show one each.
  EXPECT_EQ(loads, (std::vector<int>{0, 1, 3, 2, 1, 2, 1}));
  EXPECT_EQ(interstitials, 4);
}

}  // namespace
