// `spiredash sim --autoplay` plays the whole game: past the first tournament's chest it follows onboarding
// into the workshop, taps the rock, comes back to racing, and follows the later steps as they come.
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

struct AutoplayedRun {
  std::vector<int> sceneLoads;
  std::vector<std::string> analytics;
  int firstChestLevel = -1;
  int firstWorkshopLevel = -1;  // the level last started before the workshop first loaded
  int lastLevel = -1;
  int onboardingStep = -1;
  bool ran = false;
};

std::string Stored(const std::string& data, const std::string& key) {
  std::string value;
  if (Spiredash("prefs get " + key + data, &value) != 0) return "<absent>";
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Plays `levels` levels with the data folder's `--data-dir` argument and reads what the trace shows.
AutoplayedRun Autoplay(int levels, const std::string& data, const fs::path& trace) {
  AutoplayedRun run;
  run.ran = Spiredash("sim --autoplay --levels " + std::to_string(levels) + data + " --trace '" + trace.string() + "'") == 0;
  run.onboardingStep = std::atoi(Stored(data, "OnboardingLastCompletedIndex").c_str());
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    const std::string kind = e["ev"];
    if (kind == "level.start") run.lastLevel = e["level"];
    if (kind == "chest_popup.show" && run.firstChestLevel < 0) run.firstChestLevel = run.lastLevel;
    if (kind == "analytics") run.analytics.push_back(e["op"]);
    if (kind != "scene.load") continue;
    run.sceneLoads.push_back(e["index"]);
    if (e["index"] == 3 && run.firstWorkshopLevel < 0) run.firstWorkshopLevel = run.lastLevel;
  }
  return run;
}

struct DataFolder {
  fs::path dir;
  std::string data;
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "meta-autoplay-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    data = " --data-dir '" + (dir / "data").string() + "'";
  }
  ~DataFolder() { fs::remove_all(dir); }
};

bool Reported(const AutoplayedRun& run, const std::string& op) {
  for (const std::string& name : run.analytics)
    if (name == op) return true;
  return false;
}

TEST(MetaAutoplayScenario, TwelveLevelsGoThroughTheWorkshopOnboardingAndBackToRacing) {
  const DataFolder folder;
  const AutoplayedRun run = Autoplay(12, folder.data, folder.dir / "t.jsonl");
  ASSERT_TRUE(run.ran) << "twelve levels finish: nothing stops the run at the chest or on a meta screen";
  ASSERT_GE(run.firstChestLevel, 0) << "the first tournament's chest shows";
  EXPECT_GE(run.firstWorkshopLevel, run.firstChestLevel) << "the workshop opens with the chest's unlocks, not before";
  EXPECT_GE(run.onboardingStep, 2) << "steps 1 and 2 are stored as completed";
  EXPECT_TRUE(Reported(run, "OnFirstTimeWorkshopEnter"));
  EXPECT_TRUE(Reported(run, "OnFirstTimeWorkshopExit"));

  // Boot, the race, then at least one visit to the workshop that ends on the race screen again.
  bool wentToWorkshop = false, cameBack = false;
  for (int index : run.sceneLoads) {
    wentToWorkshop = wentToWorkshop || index == 3;
    cameBack = cameBack || (wentToWorkshop && index == 1);
  }
  EXPECT_TRUE(wentToWorkshop);
  EXPECT_TRUE(cameBack);
  EXPECT_GT(run.lastLevel, run.firstWorkshopLevel) << "levels are raced after the workshop";
}

// Time away carves the first rock while the run races on: the race then points at the workshop, its
// ready popup leads to the exhibition, where a place is bought and the statue put on it, and the second
// tournament's rock takes the run through the workshop once more before it races on.
TEST(MetaAutoplayScenario, SixteenLevelsPlayEveryOnboardingStep) {
  const DataFolder folder;
  const AutoplayedRun run = Autoplay(16, folder.data, folder.dir / "t.jsonl");
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.onboardingStep, 6);
  EXPECT_EQ(run.sceneLoads, (std::vector<int>{0, 1, 3, 1, 3, 4, 1, 3, 1}))
      << "race, workshop, race, workshop, exhibition, race, workshop, race";
  EXPECT_TRUE(Reported(run, "OnFirstTimeExpoEnter"));
  EXPECT_TRUE(Reported(run, "OnFirstTimeExpoExit"));
  EXPECT_EQ(Stored(folder.data, "ReadyStatuesIndeces"), "0");
  EXPECT_EQ(Stored(folder.data, "ExpoSculptureHolderState_0"), "3") << "the first place shows its statue";
  EXPECT_EQ(Stored(folder.data, "ExpoStatueButtonUsed_0"), "1");
}

}  // namespace
