// Holding the button from the start to the end must not win a level that asks for timing, while the
// autoplayer, which throws only when the ball and the obstacles allow it, wins the same levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Plays stored level `level` once from a fresh data folder, as the balance runs do; true when it was won.
bool Won(int level, int seed, const std::string& player) {
  std::string pattern = (fs::temp_directory_path() / "hold-only-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string exe = SPIREDASH_EXE, data = "'" + (dir / "data").string() + "'";
  const std::string report = (dir / "r.json").string();
  const std::string prefs = exe + " prefs set CurrentLevelTransform int " + std::to_string(level) + " --data-dir " + data;
  const std::string sim = exe + " sim --data-dir " + data + " " + player + " --levels 1 --seed " +
                          std::to_string(seed) + " --report '" + report + "'";
  const int status = std::system((prefs + " > /dev/null 2>&1 && " + sim + " > /dev/null 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sim;
  nlohmann::json plays = nlohmann::json::parse(std::ifstream(report), nullptr, false);
  fs::remove_all(dir);
  return plays.is_array() && plays.size() == 1 && plays[0].value("result", "") == "won";
}

TEST(HoldOnly, LosesMostPlaysOfALaterLevelThatTheAutoplayerWins) {
  const std::string hold = std::string("--script '") + SPIRE_ASSETS_DIR + "/scripts/hold_only.json'";
  for (int level : {10, 20}) {
    SCOPED_TRACE(level);
    int holdWins = 0, autoplayWins = 0;
    for (int seed : {301, 302, 303}) {
      holdWins += Won(level, seed, hold);
      autoplayWins += Won(level, seed, "--autoplay");
    }
    EXPECT_LE(holdWins, 1);
    EXPECT_GE(autoplayWins, 2);
  }
}

}  // namespace
