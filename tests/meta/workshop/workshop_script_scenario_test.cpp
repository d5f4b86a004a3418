// A developer carves a rock headless: `spiredash sim --script` enters the workshop from the race's menu,
// closes the onboarding popup, taps the rock and lets the knives carve until the ready popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/spiredash_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Spiredash;

TEST(WorkshopScriptScenario, EntersTheWorkshopAndCarvesUntilTheReadyPopup) {
  std::string pattern = (fs::temp_directory_path() / "workshop-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  ASSERT_EQ(Spiredash("prefs set MenuButtonIsUnlocked_Workshop int 1" + data), 0);
  ASSERT_EQ(Spiredash("prefs set RawSculpturesIndeces string 0" + data), 0);
  ASSERT_EQ(Spiredash("prefs set OnboardingLastCompletedIndex int 1" + data), 0);
  ASSERT_EQ(Spiredash("prefs set KnivesCount int 3" + data), 0);
  std::ofstream(dir / "script.json") << R"([
    {"at": 1.0, "click": "HUDCanvas/MainMenu/Workshop"},
    {"at": 3.0, "click": "InfoCanvas/Panel/CloseButton"},
    {"at": 3.5, "pointer": "down", "x": 0.5, "y": 0.55},
    {"at": 3.6, "pointer": "up", "x": 0.5, "y": 0.55}])";
  const fs::path trace = dir / "t.jsonl";
  ASSERT_EQ(Spiredash("sim --seconds 60 --script '" + (dir / "script.json").string() + "' --trace '" + trace.string() +
                      "'" + data),
            0);

  bool inWorkshop = false;
  double created = -1, popup = -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["ev"] == "scene.load" && e["index"] == 3) inWorkshop = true;
    if (e["ev"] == "analytics" && e["op"] == "OnSculptureCreated") created = e["rt"];
    if (e["ev"] == "panel.show" && e["name"] == "ReadyPopup/Panel") popup = e["rt"];
  }
  EXPECT_TRUE(inWorkshop);
  ASSERT_GT(created, 0.0);
  // The popup follows the finished statue after two seconds.
  EXPECT_NEAR(popup - created, 2.0, 0.1);
  std::string ready;
  EXPECT_EQ(Spiredash("prefs get ReadyStatuesIndeces" + data, &ready), 0);
  EXPECT_EQ(ready, "0\n");
  fs::remove_all(dir);
}

}  // namespace
