// `spiredash sim --autoplay` plays the whole game: past the first tournament's chest it follows onboarding
// into the workshop, taps the rock, and comes back to racing for the levels after.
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

AutoplayedRun AutoplayFresh(int levels) {
  AutoplayedRun run;
  std::string pattern = (fs::temp_directory_path() / "meta-autoplay-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  const fs::path trace = dir / "t.jsonl";
  run.ran = Spiredash("sim --autoplay --levels " + std::to_string(levels) + data + " --trace '" + trace.string() + "'") == 0;
  std::string prefs;
  if (Spiredash("prefs get OnboardingLastCompletedIndex" + data, &prefs) == 0) run.onboardingStep = std::atoi(prefs.c_str());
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
  fs::remove_all(dir);
  return run;
}

bool Reported(const AutoplayedRun& run, const std::string& op) {
  for (const std::string& name : run.analytics)
    if (name == op) return true;
  return false;
}

TEST(MetaAutoplayScenario, TwelveLevelsGoThroughTheWorkshopOnboardingAndBackToRacing) {
  const AutoplayedRun run = AutoplayFresh(12);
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

}  // namespace
