// `spiredash sim --autoplay` plays by pointer presses alone: the first level of a fresh data folder, and
// the bonus level the tournament can ask for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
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

// Runs the built program for 60 seconds as a separate process and judges it only by its exit code
// and its trace, one JSON object a line.
TEST(AutoplayScenario, ClimbsTheFirstLevelFromAFreshDataFolder) {
  // mkdtemp replaces the X's in place, so it needs a writable string; the new folder is what makes
  // the data fresh.
  std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  fs::path trace = dir / "t.jsonl";
  std::string command = std::string(SPIREDASH_EXE) + " sim --autoplay --seconds 60 --data-dir '" +
                        (dir / "data").string() + "' --trace '" + trace.string() + "' > /dev/null 2>&1";
  int status = std::system(command.c_str());
  // The exit code read next has a meaning only if the process ended normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(trace);
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  // The events are in memory by now, so the folder can go before the assertions below, which may
  // leave the test early.
  fs::remove_all(dir);

  double started = -1.0, completed = -1.0;
  std::vector<double> playerThrowHeights;
  for (const nlohmann::json& e : events) {
    const std::string kind = e["ev"];
    // The run can go on into later levels, so only the first start and the first completion are
    // kept; -1 means not seen yet.
    if (kind == "level.start" && started < 0.0) {
      EXPECT_EQ(e["level"], 0);
      started = e["t"];
    }
    if (kind == "level.complete" && completed < 0.0) completed = e["t"];
    // Knives of other lanes and the ones a lane begins with say nothing about the player's own
    // throws.
    if (kind == "knife.throw" && e["yours"] == true && e["initial"] == false) playerThrowHeights.push_back(e["height"]);
  }
  ASSERT_GE(started, 0.0) << "the autoplayer's first touch starts the race";
  ASSERT_GE(completed, started) << "the first level is climbed within a minute";
  ASSERT_GE(playerThrowHeights.size(), 5u);
  double highest = 0.0;
  for (double h : playerThrowHeights) highest = std::max(highest, h);
  // With a first throw at height 3, for example, some later throw must be above 7.
  EXPECT_GT(highest, playerThrowHeights.front() + 4.0) << "the throws build a staircase";
}

TEST(AutoplayScenario, WinsTheBonusLevelTwiceInARow) {
  // The stored flag stays until the tournament clears it, so the next level is the bonus level again.
  for (std::string cohorts : {"", " --cohorts LongerLevels"}) {
    SCOPED_TRACE(cohorts);
    std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    fs::path report = dir / "r.json";
    // The flag is stored by a separate run of the program on the same data folder, before the
    // simulation starts.
    ASSERT_EQ(Spiredash("prefs set IsNextLevelBonus int 1" + data), 0);
    EXPECT_EQ(Spiredash("sim --autoplay --levels 2 --seed 3" + cohorts + data +
                        " --report '" + report.string() + "'"),
              0);
    std::string bonusLevels;
    EXPECT_EQ(Spiredash("prefs get BonusLevelsCount" + data, &bonusLevels), 0);
    EXPECT_EQ(bonusLevels, "2\n");
    std::ifstream in(report);
    // With exceptions off, a missing or broken report becomes a discarded value, which fails the
    // array check below instead of throwing.
    nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 2u);
    for (const nlohmann::json& row : rows) {
      EXPECT_EQ(row["result"], "won");
      EXPECT_GT(row["knives"].get<int>(), 3);
    }
  }
}

}  // namespace
