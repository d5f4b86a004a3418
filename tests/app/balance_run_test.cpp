// `spiredash balance` as a tuner runs it: its plays are the very sims a person would run by hand, shards
// of one run merge into the table of the whole run, and damaged or mismatched shards are refused.
#include "app/balance_plan.h"
#include "spiredash_fixture.h"

namespace {

using testing_support::ReadFile;
using testing_support::Result;
using Spiredash = testing_support::Spiredash;
namespace fs = std::filesystem;

// Sets an environment variable for the children of one test.
class ScopedEnvironment {
 public:
  // Children inherit the environment of the test process, so the variable must be set before Run
  // starts them; the final 1 lets it replace a value that is already there.
  ScopedEnvironment(const char* name, const std::string& value) : _name(name) { setenv(name, value.c_str(), 1); }
  ~ScopedEnvironment() { unsetenv(_name); }

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* _name;
};

class Balance : public Spiredash {
 protected:
  nlohmann::json Table(const fs::path& folder) { return nlohmann::json::parse(ReadFile(folder / "balance.json")); }
  // The arguments are taken by value, so the caller's list stays as it was and can be used for
  // several runs. {"--levels", "0"} becomes balance --levels 0 --out FOLDER.
  Result RunBalance(std::vector<std::string> args, const fs::path& out) {
    args.insert(args.begin(), "balance");
    args.insert(args.end(), {"--out", out.string()});
    return Run(args);
  }
};

// Two levels times two seeds make four plays for each player. The last one is repeated with
// separate prefs and sim commands, and both ways must give the same result.
TEST_F(Balance, EveryPlayIsTheSimOfAFreshFolderAtItsLevel) {
  for (const char* player : {"autoplay", "hold", "taps"}) {
    SCOPED_TRACE(player);
    const fs::path out = _dir / player;
    Result r = RunBalance({"--levels", "1-2", "--seeds", "7-8", "--jobs", "3", "--player", player}, out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("4 plays of levels 1-2, seeds 7-8"), std::string::npos) << r.out;
    const std::string csv = ReadFile(out / "balance.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "level,plays,wins,win_rate,win_rate_low,win_rate_high,median_duration,median_knives,median_coins");
    // One line end for the header and one for each of the levels 1 and 2.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    EXPECT_NE(ReadFile(out / "balance.svg").find("</svg>"), std::string::npos);

    const nlohmann::json plays = Table(out)["plays"];
    ASSERT_EQ(plays.size(), 4u);
    // The last play by hand, as the README used to spell it out.
    const nlohmann::json& last = plays[3];
    // Three jobs may finish in any order, but the table lists plays by level and then seed, so
    // index 3 must be level 2 seed 8. Without this check the comparison below could be between two
    // different plays.
    ASSERT_EQ(last["level"], 2);
    ASSERT_EQ(last["seed"], 8);
    // Each player gets a folder of its own, as a sim saves its progress and would move the next
    // player's starting level.
    const fs::path data = _dir / (std::string("by-hand-") + player);
    ASSERT_EQ(Run({"prefs", "set", "CurrentLevelTransform", "int", "2", "--data-dir", data.string()}).status, 0);
    std::vector<std::string> sim = {"sim", "--data-dir", data.string(), "--levels", "1", "--seed", "8",
                                    "--report", (_dir / "report.json").string()};
    // An empty script stands for the autoplayer, which is an option of sim rather than a list of
    // key presses.
    const std::string script = spire::PlayerScript(player, 600.0);
    if (script.empty()) {
      sim.push_back("--autoplay");
    } else {
      std::ofstream(_dir / "script.json") << script;
      sim.insert(sim.end(), {"--script", (_dir / "script.json").string()});
    }
    Result byHand = Run(sim);
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(_dir / "report.json"))[0];
    // Compared without a tolerance: the same level, seed and input must give the very same
    // numbers, also after a trip through JSON.
    EXPECT_EQ(last["result"], report["result"]);
    EXPECT_EQ(last["duration"], report["duration"]);
    EXPECT_EQ(last["knives"], report["knives"]);
  }
}

// Two levels times three seeds make six plays, which are run once as a whole and once as two
// shards.
TEST_F(Balance, ShardsMergeIntoTheTableOfTheWholeRun) {
  const std::vector<std::string> run = {"--levels", "3-4", "--seeds", "20-22", "--cohorts", "LongerLevels"};
  // ASSERT_EQ needs a function that returns void and leaves only this lambda, so after a failed
  // shard the test itself still goes on to the merge.
  auto shard = [&](const char* which, const fs::path& out) {
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--shard", which, "--jobs", "2"});
    Result r = RunBalance(args, out);
    ASSERT_EQ(r.status, 0) << r.err;
  };
  ASSERT_EQ(RunBalance(run, _dir / "whole").status, 0);
  shard("1/2", _dir / "s1");
  shard("2/2", _dir / "s2");
  EXPECT_EQ(Table(_dir / "s1")["plays"].size() + Table(_dir / "s2")["plays"].size(), 6u);

  // The shards are given in reverse order, as the result must not depend on the order of the
  // folders.
  Result merged = Run({"balance", "merge", (_dir / "s2").string(), (_dir / "s1").string(), "--out", (_dir / "m").string()});
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_NE(merged.out.find("6 plays of levels 3-4, seeds 20-22, autoplay, cohorts LongerLevels from 2 shards"),
            std::string::npos)
      << merged.out;
  // The whole document is compared, not just its plays, so the merged table must describe its run
  // exactly as the unsharded one does.
  EXPECT_EQ(Table(_dir / "m"), Table(_dir / "whole"));
  EXPECT_EQ(ReadFile(_dir / "m" / "balance.csv"), ReadFile(_dir / "whole" / "balance.csv"));
  EXPECT_EQ(ReadFile(_dir / "m" / "balance.svg"), ReadFile(_dir / "whole" / "balance.svg"));
}

TEST_F(Balance, MergeRefusesShardsThatDoNotMakeOneRunAndWritesNothing) {
  // a1 and b2 have fitting shard numbers, 1/2 and 2/2, but differ in their seeds, so only a
  // comparison of the runs can tell that they don't belong together.
  ASSERT_EQ(RunBalance({"--levels", "0", "--seeds", "1-2", "--shard", "1/2"}, _dir / "a1").status, 0);
  ASSERT_EQ(RunBalance({"--levels", "0", "--seeds", "1-3", "--shard", "2/2"}, _dir / "b2").status, 0);
  fs::create_directories(_dir / "damaged");
  // The JSON breaks off inside the run object, like a file that was only partly written.
  std::ofstream(_dir / "damaged" / "balance.json") << "{\"run\": {\"levels\": [0, 0]";
  const std::string a1 = (_dir / "a1").string(), b2 = (_dir / "b2").string();
  struct Case {
    std::vector<std::string> folders;
    std::string reason;
  };
  const Case cases[] = {
      {{a1}, "shard 2/2 is missing"},
      {{a1, a1}, "shard 1/2 is given twice"},
      {{a1, b2}, "is a shard of another run"},
      {{a1, (_dir / "nowhere").string()}, "nowhere/balance.json: missing"},
      {{a1, (_dir / "damaged").string()}, "damaged/balance.json: "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"balance", "merge"};
    args.insert(args.end(), c.folders.begin(), c.folders.end());
    args.insert(args.end(), {"--out", (_dir / "merged").string()});
    Result r = Run(args);
    EXPECT_EQ(r.status, 1) << c.reason;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // The cases share this output folder, so it must not even be created; one refused merge that
    // left it behind would fail the cases after it too.
    EXPECT_FALSE(fs::exists(_dir / "merged"));
  }
}

TEST_F(Balance, BadArgumentsStopBeforeAnyPlay) {
  // The levels are valid and the seeds run backwards, so the message must name the seeds. Status 2
  // stands for bad arguments, while runs that fail later give 1.
  Result r = Run({"balance", "--levels", "0-3", "--seeds", "9-1", "--out", (_dir / "o").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--seeds needs seeds FIRST-LAST"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(_dir / "o"));
}

TEST_F(Balance, PlaysThatFailAreNamedWithTheirReasonAndWriteNothing) {
  fs::create_directories(_dir / "no-assets");
  // The folder exists but is empty, so each play stops at the first asset it can't read. The
  // parent has to pass on the child's exit status and its error text.
  ScopedEnvironment assets("SPIREDASH_ASSETS", (_dir / "no-assets").string());
  Result r = RunBalance({"--levels", "0-1", "--seeds", "1", "--jobs", "2"}, _dir / "o");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("level 0 seed 1 failed: exit status 1: spiredash: " + (_dir / "no-assets").string() +
                       "/balls.json"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("no play finished; nothing written"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(_dir / "o" / "balance.json"));
}

// Thirty levels times a thousand seeds are 30,000 plays, far more than two jobs get through before
// the interruption, so there are plays under way to be stopped.
TEST_F(Balance, InterruptedRunStopsItsPlaysAndLeavesNothingBehind) {
  fs::create_directories(_dir / "tmp");
  // With a temporary folder of its own the test can see leftovers of its plays, and files of other
  // programs can't disturb the check.
  ScopedEnvironment tmp("TMPDIR", (_dir / "tmp").string());
  Result r = Run({"balance", "--levels", "0-29", "--seeds", "1-1000", "--jobs", "2", "--out", (_dir / "o").string()},
                 1.0);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("interrupted after "), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(_dir / "o" / "balance.json"));
  EXPECT_TRUE(fs::is_empty(_dir / "tmp")) << "the plays' data folders are gone";
}

}  // namespace
