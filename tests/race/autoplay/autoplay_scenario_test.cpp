// `spiredash sim --autoplay` on a fresh data folder plays the first level by pointer presses alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(AutoplayScenario, ClimbsTheFirstLevelFromAFreshDataFolder) {
  std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  fs::path trace = dir / "t.jsonl";
  std::string command = std::string(SPIREDASH_EXE) + " sim --autoplay --seconds 60 --data-dir '" +
                        (dir / "data").string() + "' --trace '" + trace.string() + "' > /dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(trace);
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  fs::remove_all(dir);

  double started = -1.0, completed = -1.0;
  std::vector<double> playerThrowHeights;
  for (const nlohmann::json& e : events) {
    const std::string kind = e["ev"];
    if (kind == "level.start" && started < 0.0) {
      EXPECT_EQ(e["level"], 0);
      started = e["t"];
    }
    if (kind == "level.complete" && completed < 0.0) completed = e["t"];
    if (kind == "knife.throw" && e["yours"] == true && e["initial"] == false) playerThrowHeights.push_back(e["height"]);
  }
  ASSERT_GE(started, 0.0) << "the autoplayer's first touch starts the race";
  ASSERT_GE(completed, started) << "the first level is climbed within a minute";
  ASSERT_GE(playerThrowHeights.size(), 5u);
  double highest = 0.0;
  for (double h : playerThrowHeights) highest = std::max(highest, h);
  EXPECT_GT(highest, playerThrowHeights.front() + 4.0) << "the throws build a staircase";
}

}  // namespace
