// The shipped levels as a new player meets them: the first levels are won by holding alone, and that
// player sees a knife go into the ball and the knives come back; from the sixth level on, holding
// alone loses most plays that the autoplayer, which throws only when the ball and the obstacles allow it,
// wins; and the opponent climbs at least half its pole before the autoplayer finishes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Play {
  bool won = false;
  int rollbacks = 0;     // rollback sounds: the lane took knives back after one went into the ball
  int damages = 0;       // the player's ball was hit
  float botTop = 0.0f;   // the highest knife the opponent threw
};

const std::string& HoldOnly() {
  static const std::string script = std::string("--script '") + SPIRE_ASSETS_DIR + "/scripts/hold_only.json'";
  return script;
}

// Plays stored level `level` once from a fresh data folder, as the balance runs do.
Play PlayLevel(int level, int seed, const std::string& player) {
  std::string pattern = (fs::temp_directory_path() / "hold-only-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string exe = SPIREDASH_EXE, data = "'" + (dir / "data").string() + "'";
  const fs::path report = dir / "r.json", trace = dir / "t.jsonl";
  const std::string prefs = exe + " prefs set CurrentLevelTransform int " + std::to_string(level) + " --data-dir " + data;
  const std::string sim = exe + " sim --data-dir " + data + " " + player + " --levels 1 --seed " +
                          std::to_string(seed) + " --report '" + report.string() + "' --trace '" + trace.string() + "'";
  const int status = std::system((prefs + " > /dev/null 2>&1 && " + sim + " > /dev/null 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sim;
  Play play;
  nlohmann::json plays = nlohmann::json::parse(std::ifstream(report), nullptr, false);
  play.won = plays.is_array() && plays.size() == 1 && plays[0].value("result", "") == "won";
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    const std::string kind = event.value("ev", "");
    if (kind == "sound" && event.value("name", "") == "knife_rollback") ++play.rollbacks;
    if (kind == "sound" && event.value("name", "") == "ball_damage") ++play.damages;
    if (kind == "knife.throw" && !event.value("yours", true))
      play.botTop = std::max(play.botTop, event.value("height", 0.0f));
  }
  fs::remove_all(dir);
  return play;
}

float FinishHeight(int level) {
  const nlohmann::json list = nlohmann::json::parse(std::ifstream(std::string(SPIRE_ASSETS_DIR) + "/levels/levels.json"));
  const std::string file = std::string(SPIRE_ASSETS_DIR) + "/levels/" + list["levels"][level].get<std::string>();
  return nlohmann::json::parse(std::ifstream(file))["lanes"][0]["finishHeight"].get<float>();
}

TEST(HoldOnly, WinsTheFirstLevelsAfterSeeingAKnifeGoIntoTheBall) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    const Play play = PlayLevel(level, 301, HoldOnly());
    EXPECT_TRUE(play.won);
    EXPECT_GT(play.damages, 0);
    EXPECT_GT(play.rollbacks, 0);
  }
}

TEST(HoldOnly, LosesMostPlaysOfALaterLevelThatTheAutoplayerWins) {
  for (int level : {5, 8, 13}) {
    SCOPED_TRACE(level);
    int holdWins = 0, autoplayWins = 0;
    for (int seed : {301, 302, 303}) {
      holdWins += PlayLevel(level, seed, HoldOnly()).won;
      autoplayWins += PlayLevel(level, seed, "--autoplay").won;
    }
    EXPECT_LE(holdWins, 1);
    EXPECT_GE(autoplayWins, 2);
  }
}

TEST(Opponent, ClimbsHalfItsPoleBeforeTheAutoplayerFinishes) {
  for (int level : {1, 2, 5}) {
    SCOPED_TRACE(level);
    const Play play = PlayLevel(level, 301, "--autoplay");
    EXPECT_TRUE(play.won);
    EXPECT_GE(play.botTop, 0.5f * FinishHeight(level));
  }
}

}  // namespace
