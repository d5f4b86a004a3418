/*
 * Feeds argument lists to ParseCommandLine and checks both outcomes: the fields of the CommandLine
 * it fills, and the error text it gives when it refuses. The accepting test goes through Parse,
 * which turns a refusal into a test failure showing the parser's message; the refusing test calls
 * the parser directly over a table of argument lists and reasons. Every parse starts from a new
 * CommandLine and an empty error, so no case leans on an earlier one. The length of a sim run is
 * checked through SimFrameBudget, because seconds and frames both end up as a frame count.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/sim_loop.h"

namespace {

using spire::Command;
using spire::CommandLine;
using spire::ParseCommandLine;

// The list holds no program name; it starts with the command or the first option. EXPECT_TRUE does
// not stop the test, so after a refusal the caller goes on to compare whatever the parser left in
// cl.
CommandLine Parse(std::vector<std::string> args) {
  CommandLine cl;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(args, &cl, &error)) << error;
  return cl;
}

TEST(CommandLine, AcceptsTheGrammar) {
  // An empty list is a valid command line: it means play, in a 540x960 window.
  CommandLine play = Parse({});
  EXPECT_EQ(play.command, Command::Play);
  EXPECT_EQ(play.windowWidth, 540);
  EXPECT_EQ(play.windowHeight, 960);

  // The interval is accepted here because the folder is given too; the table below has it refused
  // without one.
  EXPECT_EQ(Parse({"--screenshot-dir", "/s", "--screenshot-every", "30"}).screenshotEvery, 30);
  // Options without a command word still mean play. Cohort names match whatever their case and
  // come back in their proper spelling, so noads is stored as NoAds. The seed is 2^64-1, which a
  // signed or floating-point conversion on the way would spoil.
  play = Parse({"--window", "720x1280", "--fullscreen", "--cohorts", "noads,CameraV2", "--seed", "18446744073709551615"});
  EXPECT_EQ(play.command, Command::Play);
  EXPECT_EQ(play.windowWidth, 720);
  EXPECT_TRUE(play.fullscreen);
  EXPECT_EQ(play.cohorts, (std::vector<std::string>{"NoAds", "CameraV2"}));
  EXPECT_EQ(play.seed, UINT64_MAX);

  CommandLine sim = Parse({"sim", "--seconds", "2.5", "--fps", "30", "--now", "2024-05-01T12:00:00Z", "--autoplay",
                           "--trace", "t.jsonl", "--report", "r.json", "--scene", "1", "--data-dir", "/d"});
  EXPECT_EQ(sim.command, Command::Sim);
  // 2.5 seconds at 30 frames a second make 75 frames.
  EXPECT_EQ(spire::SimFrameBudget(sim), 75);
  EXPECT_TRUE(sim.autoplay);
  EXPECT_EQ(sim.scene, 1);
  EXPECT_EQ(sim.dataDir, "/d");
  EXPECT_EQ(spire::SimFrameBudget(Parse({"sim"})), 600);
  EXPECT_EQ(spire::SimFrameBudget(Parse({"sim", "--frames", "7"})), 7);

  // Options may stand between the command and its action, and -5 has to pass as the value, not as
  // an option.
  CommandLine set = Parse({"prefs", "--data-dir", "/d", "set", "Coins", "int", "-5"});
  EXPECT_EQ(set.prefsAction, spire::PrefsAction::Set);
  EXPECT_EQ(set.prefsValue, "-5");
  // The value of a set is free text, so even one that starts with two dashes is an operand.
  CommandLine text = Parse({"prefs", "set", "Name", "string", "--not-an-option"});
  EXPECT_EQ(text.prefsValue, "--not-an-option");
  EXPECT_EQ(Parse({"--version"}).command, Command::Version);

  CommandLine balance = Parse({"balance", "--levels", "5-29", "--seeds", "301-330", "--cohorts", "LongerLevels",
                               "--player", "hold", "--jobs", "3", "--shard", "2/8", "--out", "o"});
  EXPECT_EQ(balance.command, Command::Balance);
  EXPECT_EQ(std::pair(balance.levelsFirst, balance.levelsLast), std::pair(5, 29));
  EXPECT_EQ(std::pair(balance.seedsFirst, balance.seedsLast), std::pair(uint64_t{301}, uint64_t{330}));
  EXPECT_EQ(balance.cohorts, std::vector<std::string>{"LongerLevels"});
  EXPECT_EQ(balance.player, "hold");
  EXPECT_EQ(std::pair(balance.shard, balance.shardCount), std::pair(2, 8));
  // A single number stands for a range whose two ends are equal.
  CommandLine one = Parse({"balance", "--levels", "7", "--seeds", "1", "--out", "o"});
  EXPECT_EQ(std::pair(one.levelsFirst, one.levelsLast), std::pair(7, 7));
  EXPECT_EQ(one.player, "autoplay");
  EXPECT_EQ(one.jobs, 0);  // one per core
  CommandLine merge = Parse({"balance", "merge", "a", "b", "--out", "o"});
  EXPECT_EQ(merge.command, Command::BalanceMerge);
  EXPECT_EQ(merge.mergeDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Parse({"sim", "--levels", "3"}).levels, 3);  // the name balance shares keeps its sim meaning
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A fragment looked for anywhere in the error, so the wording around it can change without
    // touching the table.
    const char* reason;
  };
  // Some rows sit right at a limit. Times are bounded by what signed 64-bit nanoseconds around
  // 1970 can hold, so 1677-09-21T00:12:43Z is one second too early. Levels 0-9999 with seeds
  // 1-1001 make 10,010,000 plays, just over the maximum; with seeds 0 to 2^64-1 the seed count
  // itself no longer fits 64 bits and must not wrap to a small number. In a shard K/N, K runs from
  // 1 to N, so both 0/2 and 3/2 are refused.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"sim", "--frames"}, "--frames needs a value"},
      {{"sim", "--frames", "ten"}, "--frames needs a whole number"},
      {{"sim", "--frames", "0"}, "--frames needs a whole number"},
      {{"sim", "--frames", "5", "--seconds", "1"}, "only one of --frames, --seconds and --levels"},
      {{"sim", "--levels", "2", "--frames", "5"}, "only one of"},
      {{"sim", "--seconds", "-1"}, "--seconds needs a positive"},
      {{"sim", "--seconds", "nan"}, "--seconds needs a positive"},
      {{"sim", "--fps", "0"}, "--fps needs"},
      {{"sim", "--seed", "-3"}, "--seed needs"},
      {{"sim", "--now", "yesterday"}, "--now needs a UTC time"},
      {{"sim", "--scene", "x"}, "--scene needs"},
      {{"sim", "--frames", "5", "--frames", "6"}, "given twice"},
      {{"sim", "--window", "540x960"}, "--window is not an option of sim"},
      {{"play", "--frames", "5"}, "--frames is not an option of play"},
      {{"--window", "540"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "0x960"}, "--window needs WIDTHxHEIGHT"},
      {{"--screenshot-every", "5"}, "--screenshot-every needs --screenshot-dir"},
      {{"--cohorts", "NoAds,,CameraV2"}, "--cohorts needs experiment names"},
      {{"--cohorts", "NoAdz"}, "'NoAdz' is none"},
      {{"--cohorts", "Control"}, "'Control' is none"},
      {{"sim", "extra"}, "unexpected argument 'extra'"},
      {{"prefs"}, "prefs needs an action"},
      {{"prefs", "get"}, "prefs get needs 1 operand"},
      {{"prefs", "set", "K", "bool", "1"}, "the type int, float or string"},
      {{"prefs", "rename", "K"}, "unknown prefs action"},
      {{"prefs", "list", "--seed", "1"}, "--seed is not an option of prefs"},
      {{"--version", "sim"}, "takes no other arguments"},
      {{"sim", "--now", "9999-12-31T00:00:00Z"}, "from 1677-09-21T00:12:44Z to 2262-04-11T23:47:15Z"},
      {{"sim", "--now", "1677-09-21T00:12:43Z"}, "--now needs a UTC time from"},
      {{"sim", "--frames", "1\n2"}, "not '1\\n2'"},
      {{"sim", "--bogus\tx\x1b"}, "unknown option --bogus\\tx\\x1b"},
      {{"prefs", "set", "K", "bool\r\n", "1"}, "not 'bool\\x0d\\n'"},
      {{"balance", "--seeds", "1-2", "--out", "o"}, "balance needs --levels"},
      {{"balance", "--levels", "1-2", "--out", "o"}, "balance needs --seeds"},
      {{"balance", "--levels", "1-2", "--seeds", "1-2"}, "balance needs --out"},
      {{"balance", "--levels", "29-5", "--seeds", "1", "--out", "o"}, "--levels needs zero-based levels FIRST-LAST"},
      {{"balance", "--levels", "-3", "--seeds", "1", "--out", "o"}, "--levels needs"},
      {{"balance", "--levels", "1-", "--seeds", "1", "--out", "o"}, "--levels needs"},
      {{"balance", "--levels", "1", "--seeds", "3-x", "--out", "o"}, "--seeds needs seeds FIRST-LAST"},
      {{"balance", "--levels", "0-9999", "--seeds", "0-18446744073709551615", "--out", "o"}, "more than 10000000 plays"},
      {{"balance", "--levels", "0-9999", "--seeds", "1-1001", "--out", "o"}, "more than 10000000 plays"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--jobs", "0"}, "--jobs needs a number of processes"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--player", "mash"}, "--player needs autoplay, hold or taps"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--shard", "3/2"}, "--shard needs K/N"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--shard", "0/2"}, "--shard needs K/N"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--shard", "2"}, "--shard needs K/N"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "--fps", "30"}, "--fps is not an option of balance"},
      {{"balance", "--levels", "1", "--seeds", "1", "--out", "o", "extra"}, "unexpected argument 'extra'"},
      {{"balance", "merge", "--out", "o"}, "balance merge needs the folders"},
      {{"balance", "merge", "a"}, "balance merge needs --out"},
      {{"balance", "merge", "a", "--out", "o", "--levels", "1"}, "--levels is not an option of balance merge"},
      {{"sim", "--seeds", "1-2"}, "--seeds is not an option of sim"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, &cl, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
    // Arguments are quoted in the reason with control characters escaped, so "1\n2" from the table
    // shows a backslash and an n and the message stays on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
