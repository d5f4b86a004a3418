// Runs the built `spiredash` the way tools and people do.
#include "spiredash_fixture.h"
#include "support/read_only_folder.h"

namespace {

using testing_support::ReadFile;
using testing_support::Result;
using Spiredash = testing_support::Spiredash;
namespace fs = std::filesystem;

// Tools read the status and the one line on the error output, so wrong options, values and script
// files must all be reported in the same form.
TEST_F(Spiredash, BadArgumentsGiveOneLineAndExitTwo) {
  const std::string hugeScript = (_dir / "huge.json").string(), deepScript = (_dir / "deep.json").string();
  // 1e400 is valid JSON but beyond the largest double, about 1.8e308.
  std::ofstream(hugeScript) << R"([{"at": 1e400, "key": "back"}])";
  // The brackets match, so only the depth is wrong: a reader that calls itself for each of the
  // million levels would run out of stack and crash instead of giving a message.
  std::ofstream(deepScript) << std::string(1'000'000, '[') << std::string(1'000'000, ']');
  // Two cases have a line break inside an argument, which the message must not pass on as a second
  // line. The others cover an unknown option, a missing value, options that exclude each other,
  // and values that can't be used.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"sim", "--frames"},
      {"sim", "--frames", "5", "--seconds", "1"},
      {"sim", "--fps", "fast"},
      {"play", "--window", "wide"},
      {"prefs", "set", "K", "int", "twelve"},
      {"sim", "--script", "/nonexistent/script.json"},
      {"sim", "--script", "/nonexistent/two\nlines.json"},
      {"sim", "--script", hugeScript},
      {"sim", "--script", deepScript},
      {"sim", "--now", "9999-12-31T00:00:00Z"},
      {"sim", "--frames", "1\n2"},
  };
  for (const auto& args : cases) {
    Result r = Run(args);
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : "") + " " + (args.size() > 2 ? args[2] : ""));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    EXPECT_TRUE(r.err.starts_with("spiredash: ")) << r.err;
    // The first line break is also the last character, so there is exactly one line and it is
    // complete.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST_F(Spiredash, VersionAndHelp) {
  Result version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The expected version comes from the build, so a new version needs no change here.
  EXPECT_EQ(version.out, std::string("spiredash ") + SPIRE_VERSION + "\n");
  Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("spiredash sim"), std::string::npos);
}

TEST_F(Spiredash, PrefsSetGetListDeleteRoundTrip) {
  EXPECT_EQ(Prefs({"set", "Coins", "int", "-12"}).status, 0);
  EXPECT_EQ(Prefs({"set", "Ratio", "float", "0.1"}).status, 0);
  EXPECT_EQ(Prefs({"set", "Name", "string", "a\tb"}).status, 0);
  // get prints the bare value and a line end. The float must come back as the short 0.1 that was
  // typed, not with the extra digits of its binary form.
  EXPECT_EQ(Prefs({"get", "Coins"}).out, "-12\n");
  EXPECT_EQ(Prefs({"get", "Ratio"}).out, "0.1\n");
  EXPECT_EQ(Prefs({"get", "Name"}).out, "a\tb\n");
  // The list is sorted by key, not by the order of setting. The tab within the value is written as
  // a backslash and t, as real tabs separate the columns.
  EXPECT_EQ(Prefs({"list"}).out, "Coins\tint\t-12\nName\tstring\ta\\tb\nRatio\tfloat\t0.1\n");

  EXPECT_EQ(Prefs({"delete", "Coins"}).status, 0);
  // Status 1 and no output tell an absent key from a stored empty string, which would print an
  // empty line.
  Result absent = Prefs({"get", "Coins"});
  EXPECT_EQ(absent.status, 1);
  EXPECT_TRUE(absent.out.empty());
  EXPECT_EQ(Prefs({"delete", "Coins"}).status, 1);
  // Status 2, as for other bad arguments, while 1 means that the key isn't there.
  EXPECT_EQ(Prefs({"set", "Ratio", "float", "inf"}).status, 2);
  EXPECT_EQ(Prefs({"get", "Ratio"}).out, "0.1\n");  // a rejected value changes nothing
}

TEST_F(Spiredash, SimTracesTheBootFromTheRemoteRecord) {
  // An output stream doesn't create folders, and opening it in a missing one would fail without a
  // word.
  fs::create_directories(_data);
  std::ofstream(_data / "settings.json") << R"({"publisher": {"remoteConfig": {"DebugString": "variant-7"}}})";
  fs::path trace = _dir / "trace.jsonl";
  fs::path report = _dir / "report.json";
  Result r = Run({"sim", "--data-dir", _data.string(), "--frames", "120", "--cohorts", "NoAds,CameraV2", "--trace",
                  trace.string(), "--report", report.string()});
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<int> scenes;
  std::vector<std::string> logs;
  int lastFrame = 0;
  for (auto& line : Trace(trace)) {
    // Each event carries its frame and both clocks; the check ends the test before a missing field
    // could be read.
    ASSERT_TRUE(line.contains("f") && line.contains("t") && line.contains("rt")) << line;
    lastFrame = line["f"];
    if (line["ev"] == "scene.load") scenes.push_back(line["index"]);
    if (line["ev"] == "log") logs.push_back(line["text"]);
  }
  EXPECT_EQ(scenes, (std::vector<int>{0, 1}));
  // The cohorts were given with a bare comma and are logged with a comma and a space, followed by
  // the DebugString from the settings file. This shows that both sources had been read by the time
  // of the log line.
  EXPECT_NE(std::find(logs.begin(), logs.end(), "currentCohort: NoAds, CameraV2 variant-7"), logs.end());
  EXPECT_EQ(lastFrame, 120);
  // No level was finished, and the report is then an empty array rather than an empty or missing
  // file.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(report)), nlohmann::json::array());
}

TEST_F(Spiredash, SimStartsWithDefaultsOverACorruptStore) {
  fs::create_directories(_data);
  // The text is no SQLite file, so opening the store must fail and a new one has to take its
  // place.
  std::ofstream(_data / "prefs.sqlite") << "garbage that is no database";
  fs::path trace = _dir / "trace.jsonl";
  Result r = Run({"sim", "--data-dir", _data.string(), "--frames", "10", "--trace", trace.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("not a usable preference store"), std::string::npos) << r.err;
  int kept = 0;
  for (auto& entry : fs::directory_iterator(_data))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
      // The damaged file is set aside under a new name with its bytes untouched, so whatever is in
      // it can still be recovered.
      EXPECT_EQ(ReadFile(entry.path()), "garbage that is no database");
      ++kept;
    }
  EXPECT_EQ(kept, 1);
  // A later start finds a usable store again, so the corruption is dealt with once and not at each
  // start.
  EXPECT_EQ(Prefs({"list"}).status, 0);
}

// Unlike a script named on the command line, a bad settings file must not stop the game: it warns,
// goes on with status 0 and leaves the file as it is.
TEST_F(Spiredash, SimUsesTheDefaultsOverAHostileSettingsFile) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"network": 1e400})", "network: number too large: 1e400"},
      {std::string(1'000'000, '[') + std::string(1'000'000, ']'), "nested deeper than 64 levels"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    fs::create_directories(_data);
    std::ofstream(_data / "settings.json") << text;
    Result r = Run({"sim", "--data-dir", _data.string(), "--frames", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("settings.json is malformed ("), std::string::npos) << r.err;
    // The closing bracket is part of the search, so the reason must end the bracketed text with
    // nothing after it.
    EXPECT_NE(r.err.find(reason + "); using defaults"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(_data / "settings.json"), text);
  }
}

TEST_F(Spiredash, SimRejectsAnUnregisteredScene) {
  Result r = Run({"sim", "--data-dir", _data.string(), "--scene", "99", "--frames", "1"});
  EXPECT_EQ(r.status, 2);
  // The whole error output is compared, so no other warning may come with it.
  EXPECT_EQ(r.err, "spiredash: scene 99 is not registered\n");
}

TEST_F(Spiredash, SimPlaysToItsEndButFailsWhenTheTraceOrReportCannotBeWritten) {
  // /dev/full is a Linux device that can be opened but fails each write with "No space left on
  // device", so the error shows only when data is written out.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--report", "spiredash: cannot write report file /dev/full: No space left on device\n"},
      {"--trace", "spiredash: writing trace file /dev/full failed: No space left on device\n"},
  };
  for (const auto& [option, reason] : cases) {
    SCOPED_TRACE(option);
    fs::path other = _dir / "other-output";
    // The option under test writes to the full device, and the other of the two goes to a normal
    // file.
    Result r = Run({"sim", "--data-dir", _data.string(), "--frames", "120", option, "/dev/full",
                    option == "--report" ? "--trace" : "--report", other.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, reason);
    // The other output is whole: the failure did not cut the run short.
    if (option == "--report")
      EXPECT_EQ(Trace(other).back()["f"], 120);
    else
      EXPECT_EQ(nlohmann::json::parse(ReadFile(other)), nlohmann::json::array());
  }
}

TEST_F(Spiredash, AReadOnlyDataFolderKeepsTheSavedProgressReadableAndEverySaveFailsLoudly) {
  fs::path report = _dir / "report.json";
  // From a fresh folder the two plays are levels 0 and 1. A lost level would not move the progress
  // on, hence the check of the last result below.
  ASSERT_EQ(Run({"sim", "--data-dir", _data.string(), "--levels", "2", "--autoplay", "--report", report.string()}).status,
            0);
  ASSERT_EQ(nlohmann::json::parse(ReadFile(report)).back()["result"], "won");  // so the next level is 2
  ASSERT_EQ(Prefs({"set", "Name", "string", "kept"}).status, 0);
  // Taken while the folder can still be written; the comparisons further down show that nothing
  // was changed since.
  std::string listed = Prefs({"list"}).out;

  testing_support::ReadOnlyFolder readOnly(_data);
  // A user such as root isn't held back by the permission bits, and the saves below would then
  // succeed.
  if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
  Result list = Prefs({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, listed);
  EXPECT_EQ(Prefs({"get", "Name"}).out, "kept\n");

  Result set = Prefs({"set", "Name", "string", "lost"});
  EXPECT_EQ(set.status, 1);
  // The search starts with a line break, so the failure has to stand on a line of its own after an
  // earlier one.
  EXPECT_NE(set.err.find("\nspiredash: saving to " + (_data / "prefs.sqlite").string() + " failed ("),
            std::string::npos)
      << set.err;
  Result del = Prefs({"delete", "Name"});
  EXPECT_EQ(del.status, 1);
  EXPECT_NE(del.err.find("\nspiredash: saving to "), std::string::npos) << del.err;

  // The game goes on from the saved level, plays its levels and then says its saves failed.
  Result sim = Run({"sim", "--data-dir", _data.string(), "--levels", "2", "--autoplay", "--report", report.string()});
  // The levels are played to the end, but the lost saves still make the run fail, so a caller that
  // looks only at the status learns of them.
  EXPECT_EQ(sim.status, 1);
  EXPECT_NE(sim.err.find("saves of the preference store failed; the first: saving to "), std::string::npos)
      << sim.err;
  nlohmann::json levels = nlohmann::json::parse(ReadFile(report));
  ASSERT_EQ(levels.size(), 2u);
  // Level 2 could only come from the store, which shows that progress was read although the folder
  // is read-only.
  EXPECT_EQ(levels[0]["level"], 2);
  EXPECT_EQ(Prefs({"list"}).out, listed);
}

}  // namespace
