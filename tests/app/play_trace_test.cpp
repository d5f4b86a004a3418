// The window build's trace: the events a sim run writes, plus one "frame" event a frame with its work time.
#include "own_display.h"
#include "spiredash_fixture.h"
#include "support/read_only_folder.h"

using testing_support::Result;
using testing_support::Spiredash;
namespace fs = std::filesystem;

TEST_F(Spiredash, PlayTraceHasTheSimEventsAndEveryFramesWorkTime) {
  // Must outlive the run below, which finds the virtual display through the DISPLAY variable it
  // inherits.
  testing_support::OwnDisplay display;
  fs::path trace = _dir / "play.jsonl";
  // The game does not end by itself here: it is interrupted after four seconds, and such a stop
  // counts as status 0.
  Result r = Run({"play", "--autoplay", "--data-dir", _data.string(), "--trace", trace.string()}, 4.0);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<nlohmann::json> frames;
  std::vector<int> scenes;
  bool levelStarted = false;
  for (const nlohmann::json& line : Trace(trace)) {
    if (line["ev"] == "frame") frames.push_back(line);
    if (line["ev"] == "scene.load") scenes.push_back(line["index"]);
    levelStarted = levelStarted || line["ev"] == "level.start";
  }
  EXPECT_EQ(scenes, (std::vector<int>{0, 1})) << "boot, then the race";
  EXPECT_TRUE(levelStarted) << "the autoplayer started the race";

  // An ASSERT, because the checks below read frames[0].
  ASSERT_GT(frames.size(), 30u) << "four seconds of frames";
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Frames are numbered from 1, so the entry at index 0 has f equal to 1.
    EXPECT_EQ(frames[i]["f"], static_cast<int>(i) + 1) << "one event for every frame, in order";
    EXPECT_GE(frames[i]["ms"].get<double>(), 0.0);
    EXPECT_LT(frames[i]["ms"].get<double>(), 1000.0);
    // Only the first picture says how long the start took.
    EXPECT_EQ(frames[i].contains("startup_ms"), i == 0);
  }
  // The start covers more than the work of the first frame, so it must be the larger number.
  EXPECT_GT(frames[0]["startup_ms"].get<double>(), frames[0]["ms"].get<double>());
}

TEST_F(Spiredash, PlayTellsThePlayerOnceThatProgressCannotBeSaved) {
  // Has to come before the folder turns read-only, since storing a value writes to it.
  ASSERT_EQ(Prefs({"set", "Name", "string", "kept"}).status, 0);
  testing_support::ReadOnlyFolder readOnly(_data);
  // Permission bits do not hold back a user such as root, and then nothing would fail to save.
  if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
  testing_support::OwnDisplay display;
  fs::path trace = _dir / "play.jsonl";
  Result r = Run({"play", "--autoplay", "--data-dir", _data.string(), "--trace", trace.string()}, 4.0);
  ASSERT_EQ(r.status, 0) << r.err;

  // Counted over the whole run, because repeated failing saves must still give a single notice.
  int notices = 0;
  for (const nlohmann::json& line : Trace(trace))
    if (line["ev"] == "log" && line["text"].get<std::string>().starts_with("Progress cannot be saved: ")) ++notices;
  EXPECT_EQ(notices, 1) << r.err;
}
