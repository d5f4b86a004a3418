// The developer's exhibition tour (assets/scripts/expo_tour.json) through `spiredash sim`: in by the menu
// button, buy place 0, place the finished statue, wait, collect, all visible in the trace and the wallet.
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

TEST(ExpoScriptScenario, TheTourBuysAPlacePlacesAStatueAndCollectsItsCoins) {
  std::string pattern = (fs::temp_directory_path() / "expo-XXXXXX").string();
  // mkdtemp writes the directory's real name over the X characters, so it needs the string's own
  // writable buffer.
  fs::path dir = mkdtemp(pattern.data());
  // Each command below gets the same data directory; that is how the stored values reach the
  // simulation and its final wallet reaches the last `prefs get`.
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  ASSERT_EQ(Spiredash("prefs set MenuButtonIsUnlocked_Expo int 1" + data), 0);
  ASSERT_EQ(Spiredash("prefs set ReadyStatuesIndeces string 0" + data), 0);
  ASSERT_EQ(Spiredash("prefs set Coins float 40" + data), 0);
  const fs::path trace = dir / "t.jsonl";
  ASSERT_EQ(Spiredash("sim --seconds 72 --script '" SPIRE_ASSETS_DIR "/scripts/expo_tour.json' --trace '" +
                      trace.string() + "'" + data),
            0);
  std::vector<int> loads;
  std::vector<std::string> reports;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // The trace holds one JSON object per line.
    auto e = nlohmann::json::parse(line);
    if (e["ev"] == "scene.load") loads.push_back(e["index"]);
    // Joins the operation and its arguments into one text, such as "ExpoCoinsCollect" and [200]
    // into "ExpoCoinsCollect[200]".
    if (e["ev"] == "analytics") reports.push_back(e["op"].get<std::string>() + e["args"].dump());
  }
  std::string coins;
  ASSERT_EQ(Spiredash("prefs get Coins" + data, &coins), 0);
  // The loads, reports and coins are already in memory, so the directory can go before the checks.
  fs::remove_all(dir);
  EXPECT_EQ(loads, (std::vector<int>{0, 1, 4}));
  const std::vector<std::string> expected = {"OnFirstTimeExpoEnter[]", "PurchaseEvent[0,1]", "SendExpoData[1,1]",
                                             "ExpoCoinsCollect[200]", "OnFirstTimeExpoExit[]"};
  std::vector<std::string> expo;
  // Keeps the trace's order and drops unrelated reports. A wanted report that is missing, repeated
  // or out of order still fails the comparison.
  for (const std::string& report : reports)
    for (const std::string& wanted : expected)
      if (report == wanted) expo.push_back(report);
  EXPECT_EQ(expo, expected);
  // 40 − 10 for place 0 + 200 collected.
  EXPECT_EQ(coins.substr(0, coins.find_last_not_of("\n") + 1), "230");
}

}  // namespace
