// `spiredash sim --autoplay --levels 12` from a fresh data folder: a whole tournament with its bonus level,
// as the trace and the stored values show it.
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

TEST(TournamentScenario, TwelveAutoplayedLevelsPlayAWholeTournamentAndItsBonusLevelOnce) {
  // mkdtemp writes the unique name over the X characters in place, so it needs a writable buffer
  // that lives until the path has been copied out of it.
  std::string pattern = (fs::temp_directory_path() / "tournament-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  const fs::path trace = dir / "t.jsonl";
  ASSERT_EQ(Spiredash("sim --autoplay --levels 12" + data + " --trace '" + trace.string() + "'"), 0);
  std::string prefs;
  ASSERT_EQ(Spiredash("prefs list" + data, &prefs), 0);
  // Looks a key up in the printed list. A match counts only at the start of a line, so a key that
  // is merely the tail of a longer one reads as absent. The value is whatever follows the last tab
  // of that line.
  auto stored = [&prefs](const std::string& key) {
    const size_t at = prefs.find(key + "\t");
    if (at == std::string::npos || (at > 0 && prefs[at - 1] != '\n')) return std::string("<absent>");
    const size_t end = prefs.find('\n', at);
    return prefs.substr(prefs.rfind('\t', end) + 1, end - prefs.rfind('\t', end) - 1);
  };

  std::ifstream in(trace);
  std::vector<nlohmann::json> tracks;
  // lastLevel holds the level started most recently, and -1 stands for none yet. A match found
  // before any level would therefore be counted for level 0.
  int chests = 0, matches = 0, firstMatchLevel = -1, lastLevel = -1;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    const std::string kind = e["ev"];
    if (kind == "tournament.track") tracks.push_back(e);
    if (kind == "chest_popup.show") ++chests;
    if (kind == "level.start") lastLevel = e["level"];
    // Only the first match sets the level, because the post-increment is zero just once. A match
    // belongs to the level about to start: found after level 0 began, it gives 1.
    if (kind == "matchmaking.found" && matches++ == 0) firstMatchLevel = lastLevel + 1;
  }
  // Everything needed is in memory by now, so the folder goes before the checks that could end the
  // test early.
  fs::remove_all(dir);

  EXPECT_EQ(firstMatchLevel, 1) << "the first level is played without tournament";
  // The last checks call back() on this list, which is undefined for an empty vector, so the test
  // has to stop here.
  ASSERT_FALSE(tracks.empty());
  int bonusLevelsWon = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const std::string results = tracks[i]["results"];
    const bool lost = tracks[i]["lost"];
    SCOPED_TRACE(results);
    EXPECT_LE(results.size(), 5u);
    // Four results ending in anything but '0' announce the bonus level; four ending in '0' do not.
    const bool fourWins = results.size() == 4 && results.back() != '0';
    EXPECT_EQ(tracks[i]["nextLevelBonus"].get<bool>(), fourWins) << "only a fourth win makes the next level the bonus level";
    // A fifth result comes from the bonus level itself, so five results without a loss count as
    // one tournament won to the end.
    if (results.size() == 5 && !lost) ++bonusLevelsWon;
  }
  EXPECT_GE(bonusLevelsWon, 1) << "a whole tournament within twelve levels";
  EXPECT_EQ(chests, bonusLevelsWon) << "each won tournament opens one chest";
  // The bonus flag clears after its level: every bonus level of the run was played once.
  EXPECT_EQ(stored("BonusLevelsCount"), std::to_string(bonusLevelsWon));
  // The flag is stored only while a bonus level is pending. Otherwise the key is missing
  // altogether, not stored as 0.
  EXPECT_EQ(stored("IsNextLevelBonus"), tracks.back()["nextLevelBonus"].get<bool>() ? "1" : "<absent>");
  if (!tracks.back()["lost"].get<bool>()) EXPECT_EQ(stored("YourTournamentResults"), tracks.back()["results"].get<std::string>());
  EXPECT_NE(stored("OppenentName"), "<absent>");
  // The count starts from one knife and grows by one for each chest: one chest gives 2.
  EXPECT_EQ(stored("KnivesCount"), std::to_string(1 + chests));
}

// A name list that does not load stops the game at start, naming the file and the line.
TEST(TournamentScenario, ABrokenOpponentNameListStopsTheRunAtStart) {
  std::string pattern = (fs::temp_directory_path() / "names-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path assets = dir / "assets";
  fs::copy(SPIRE_ASSETS_DIR, assets, fs::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the list is on disk before the
  // game starts. Its second line holds a control byte after the B.
  std::ofstream(assets / "opponent_names.txt") << "Ann\nB\x01\n";
  // Standard error is merged into the pipe, since popen captures only standard output.
  std::string command = "SPIREDASH_ASSETS='" + assets.string() + "' " + SPIREDASH_EXE + " sim --levels 1 --data-dir '" +
                        (dir / "data").string() + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  fs::remove_all(dir);
  // The exit code has a meaning only when the process ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("opponent_names.txt: line 2: not printable UTF-8 text"), std::string::npos) << out;
}

}  // namespace
