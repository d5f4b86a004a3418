// A window run recorded with `play --record` and played again by `sim --replay` writes the same trace,
// its `frame` events aside; a replay that cannot be played is refused and loses nothing.
#include <cstdlib>
#include <thread>

#include "own_display.h"
#include "spiredash_fixture.h"

using testing_support::ReadFile;
using testing_support::Result;
using testing_support::Spiredash;
namespace fs = std::filesystem;

namespace {
// Works on its own copy, since the vector is taken by value; the caller's lines stay whole and the
// lines left keep their order.
std::vector<nlohmann::json> WithoutFrames(std::vector<nlohmann::json> lines) {
  std::erase_if(lines, [](const nlohmann::json& l) { return l["ev"] == "frame"; });
  return lines;
}
}  // namespace

// Records a windowed autoplay run, plays the recording with `sim` and compares the two traces.
// Frame events are stripped from the window's trace alone, so a `frame` line in the replay's trace
// would fail the comparison.
TEST_F(Spiredash, ARecordedWindowRunReplaysToTheSameTraceAndReport) {
  testing_support::OwnDisplay display;
  if (!display.ready() && !std::getenv("DISPLAY")) GTEST_SKIP() << "needs Xvfb or a display";
  // Stored values and settings the run starts from travel in the replay.
  ASSERT_EQ(Prefs({"set", "Name", "string", "kept"}).status, 0);
  fs::path trace = _dir / "play.jsonl", record = _dir / "run.replay";
  // Real device input while the autoplayer plays: a tap and the back key sent to the window.
  bool xdotool = std::system("command -v xdotool >/dev/null 2>&1") == 0;
  // Run blocks until the game has exited, so the input has to come from a second thread. It waits
  // three of the run's seven seconds, which leaves time for the race to start before the tap and
  // the key arrive.
  std::thread person([&] {
    if (!xdotool) return;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::system("xdotool search --sync --name '^Spire Dash$' windowfocus --sync mousemove --window %1 200 400 "
                "click 1 key Escape >/dev/null 2>&1");
  });
  // The run is interrupted with SIGINT after seven seconds, and a status of 0 is still expected:
  // an interrupted recording must end cleanly and be playable.
  Result played = Run({"play", "--autoplay", "--seed", "11", "--data-dir", _data.string(), "--trace", trace.string(),
                       "--record", record.string()},
                      7.0);
  // Joined before the assertion, because a failing ASSERT returns from the test and destroying a
  // thread that is still joinable ends the whole process.
  person.join();
  ASSERT_EQ(played.status, 0) << played.err;

  fs::path replayed = _dir / "replay.jsonl", report = _dir / "report.json";
  // Neither seed, autoplay nor data folder is passed, so what the run started from can come from
  // the recording alone.
  Result r = Run({"sim", "--replay", record.string(), "--trace", replayed.string(), "--report", report.string()});
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<nlohmann::json> window = WithoutFrames(Trace(trace)), replay = Trace(replayed);
  // Guards against an empty success: two runs that never left the menus could match without
  // testing the race.
  bool levelStarted = false;
  for (const auto& line : window) levelStarted = levelStarted || line["ev"] == "level.start";
  EXPECT_TRUE(levelStarted) << "the run reached the race";
  // Comparing the common part first names the first line that differs; the sizes are checked
  // afterwards, so a trace that stops early fails too.
  for (size_t i = 0; i < std::min(window.size(), replay.size()); ++i) ASSERT_EQ(window[i], replay[i]) << "trace line " << i;
  EXPECT_EQ(window.size(), replay.size());
  if (xdotool) {
    EXPECT_NE(ReadFile(record).find("\"in\":"), std::string::npos) << "the device input was recorded";
  }
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(report)).is_array());
}

TEST_F(Spiredash, AReplayThatCannotBePlayedIsRefusedAndLosesNothing) {
  const std::string start =
      R"({"replay":"spiredash","version":1,"seed":3,"cohorts":[],"clock_ns":1766718000000000000,)"
      R"("autoplay":false,"network":true,"screen":[540,960],"settings":null,"stored":[]})"
      "\n";
  ASSERT_EQ(Prefs({"set", "Name", "string", "kept"}).status, 0);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> extra;
    const char* reason;
  };
  const Case cases[] = {
      {"other version", R"({"replay":"spiredash","version":9})" "\n{\"end\":0}\n", {}, "format version 9"},
      {"truncated", start + "{\"dt\":0.016}\n{\"dt\":0.0", {}, "cut off"},
      {"malformed", start + "{\"dt\":\"soon\"}\n{\"end\":1}\n", {}, "line 2: \"dt\" must be"},
      {"store in the way", start + "{\"end\":0}\n", {"--data-dir", _data.string()}, "already holds prefs.sqlite"},
      {"own seed", start + "{\"end\":0}\n", {"--seed", "4"}, "drop --seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = _dir / "bad.replay";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game opens it, and each case overwrites the one before.
    std::ofstream(file, std::ios::binary) << c.text;
    std::vector<std::string> args = {"sim", "--replay", file.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
  Result kept = Prefs({"get", "Name"});
  EXPECT_EQ(kept.out, "kept\n") << "the data folder in the way was left alone";

  // The folder `missing` is never created, so the replay file cannot be opened and the game must
  // refuse at the start.
  Result unwritable = Run({"play", "--data-dir", _data.string(), "--record", (_dir / "missing" / "run.replay").string()});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("cannot write replay file"), std::string::npos) << unwritable.err;
}
