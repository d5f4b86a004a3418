// The replay file: what the recorder writes reads back as the same run, and a damaged file is refused
// with a reason that says what is wrong with it.
#include <gtest/gtest.h>

#include "app/replay_file.h"

namespace spire {
namespace {

using engine::InputEvent;

// Values that a careless round trip would change: a seed of 2^64-1 and a start time with single
// nanoseconds, neither of which a double holds exactly, a float without an exact decimal form, and
// text with quotes and line breaks. The network field is false while the settings text says true,
// so a mix-up of the two would show.
Replay Sample() {
  Replay r;
  r.seed = 18446744073709551615ull;
  r.cohorts = {"holdTutorial"};
  r.start = engine::Clock::TimePoint(std::chrono::nanoseconds(1766718000123456789));
  r.autoplay = true;
  r.network = false;
  r.screenWidth = 600;
  r.screenHeight = 1000;
  r.settingsText = "{\"network\": true}\n";
  r.storedValues = {{"level", engine::PrefType::Int, -7},
                    {"volume", engine::PrefType::Float, 0.1f},
                    {"name", engine::PrefType::String, "Ann \"A\"\n"}};
  return r;
}

// Builds a whole file the way the recorder does: the start line, one line for each frame, then the
// end line with the frame count. Each piece brings its own line break, so they are simply joined.
std::string Written(const Replay& r, const std::vector<ReplayFrame>& frames,
                    const std::vector<BetweenFrames>& beforeEnd = {}) {
  std::string text = ReplayStartLine(r);
  for (const ReplayFrame& f : frames) AppendReplayFrameLine(text, f.dt, f.events, f.text, f.screen, f.before);
  return text + ReplayEndLine(frames.size(), beforeEnd);
}

TEST(ReplayFile, WhatTheRecorderWritesReadsBackExactly) {
  std::vector<ReplayFrame> frames(3);
  frames[0].dt = 1.0f / 60.0f;
  frames[1].dt = 0.0173459f;  // a measured step: every bit must come back
  // One event of each kind. 1/3 and 959.9 have no exact binary form and so test the printed
  // digits, and the touch has a negative id.
  frames[1].events = {{InputEvent::Kind::Button, 0, true, engine::TouchPhase::Began, {270.25f, 431.125f}},
                      {InputEvent::Kind::Move, 0, false, engine::TouchPhase::Moved, {1.0f / 3.0f, 959.9f}},
                      {InputEvent::Kind::Touch, -3, false, engine::TouchPhase::Ended, {5, 6}},
                      {InputEvent::Kind::Key, 1, true, engine::TouchPhase::Began, {}}};
  frames[1].text = "é\"\\";
  frames[2].dt = 0.5f;
  // Only this frame changes the screen size; frame 1 has to come back with none.
  frames[2].screen = std::pair(720, 1280);
  using Kind = BetweenFrames::Kind;
  // Mixes the kinds so that their order is tested along with their content. An event with no
  // fields carries an empty object, unlike the null of focus and pause.
  frames[2].before = {{Kind::Event, "log", {{"text", "No sound: \"none\""}}},
                      {Kind::Focus, "", nullptr, false},
                      {Kind::Event, "app.pause", nlohmann::json::object()},
                      {Kind::Pause, "", nullptr, true}};

  Replay back;
  std::string error;
  // What happens after the last frame has no frame line to go on, so the end line carries it.
  const std::vector<BetweenFrames> beforeEnd = {{BetweenFrames::Kind::Event, "app.resume", {{"away_ms", 12.5}}}};
  ASSERT_TRUE(back.Parse(Written(Sample(), frames, beforeEnd), &error)) << error;
  Replay sample = Sample();
  EXPECT_EQ(back.seed, sample.seed);
  EXPECT_EQ(back.cohorts, sample.cohorts);
  EXPECT_EQ(back.start, sample.start);
  EXPECT_EQ(back.autoplay, true);
  EXPECT_EQ(back.network, false);
  EXPECT_EQ(std::pair(back.screenWidth, back.screenHeight), std::pair(600, 1000));
  EXPECT_EQ(back.settingsText, sample.settingsText);
  ASSERT_EQ(back.storedValues.size(), 3u);
  EXPECT_EQ(back.storedValues[0].value.get<int>(), -7);
  EXPECT_EQ(back.storedValues[1].value.get<float>(), 0.1f);
  EXPECT_EQ(back.storedValues[2].value.get<std::string>(), "Ann \"A\"\n");
  EXPECT_EQ(back.storedValues[2].type, engine::PrefType::String);

  ASSERT_EQ(back.frames.size(), 3u);
  // Compared with plain equality, not a tolerance, since a replayed step must equal the recorded
  // one exactly.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back.frames[i].dt, frames[i].dt) << i;
  ASSERT_EQ(back.frames[1].events.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const InputEvent &a = back.frames[1].events[i], &b = frames[1].events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.code, b.code) << i;
    EXPECT_EQ(a.down, b.down) << i;
    EXPECT_EQ(a.position.x, b.position.x) << i;
    EXPECT_EQ(a.position.y, b.position.y) << i;
  }
  // The loop above leaves the phase out: a move is written with its position alone, and the touch
  // is the event whose phase is part of its line.
  EXPECT_EQ(back.frames[1].events[2].phase, engine::TouchPhase::Ended);
  EXPECT_EQ(back.frames[1].text, "é\"\\");
  EXPECT_FALSE(back.frames[1].screen);
  EXPECT_EQ(back.frames[2].screen, std::pair(720, 1280));
  ASSERT_EQ(back.frames[2].before.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const BetweenFrames &a = back.frames[2].before[i], &b = frames[2].before[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.event, b.event) << i;
    EXPECT_EQ(a.value, b.value) << i;
    // Focus and pause are told by their value alone, so their fields are not compared.
    if (a.kind == Kind::Event) {
      EXPECT_EQ(a.fields, b.fields) << i;
    }
  }
  EXPECT_TRUE(back.frames[1].before.empty());
  ASSERT_EQ(back.beforeEnd.size(), 1u);
  EXPECT_EQ(back.beforeEnd[0].event, "app.resume");
  EXPECT_EQ(back.beforeEnd[0].fields, beforeEnd[0].fields);
}

TEST(ReplayFile, RefusesADamagedOrForeignFileSayingWhy) {
  std::vector<ReplayFrame> frames(2);
  frames[0].dt = frames[1].dt = 0.016f;
  // Four lines: the start, two frames and the end. The line numbers in the reasons below count
  // from 1 over these.
  const std::string good = Written(Sample(), frames);
  const std::string start = ReplayStartLine(Sample());
  std::string otherVersion = good;
  // 11 is the length of "version":1 with its quotes.
  otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":2");
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "it is empty"},
      {"other version", otherVersion, "format version 2; this spiredash plays version 1 only"},
      {"not a replay", "{\"version\":1}\n{\"end\":0}\n", "not a spiredash replay"},
      {"cut inside a line", good.substr(0, good.size() - 5), "cut off: line 4 has no end"},
      {"cut between lines", start + "{\"dt\":0.016}\n", "cut off after frame 1"},
      {"end miscounts", start + "{\"dt\":0.016}\n{\"end\":2}\n", "counts 2 frames but the file holds 1"},
      {"after the end", good + "{\"dt\":0.016}\n", "line 5: more lines follow the end line"},
      {"broken json", start + "{\"dt\":0.016\n{\"end\":1}\n", "line 2: "},
      {"negative step", start + "{\"dt\":-1}\n{\"end\":1}\n", "line 2: \"dt\" must be"},
      {"unknown button", start + "{\"dt\":0,\"in\":[[\"b\",3,true,0,0]]}\n{\"end\":1}\n", "input event 0 is not"},
      {"unknown key", start + "{\"dt\":0,\"in\":[[\"k\",99,true]]}\n{\"end\":1}\n", "input event 0 is not"},
      {"bad phase", start + "{\"dt\":0,\"in\":[[\"m\",1,2],[\"t\",1,9,0,0]]}\n{\"end\":1}\n", "input event 1 is not"},
      {"huge position", start + "{\"dt\":0,\"in\":[[\"m\",1e300,2]]}\n{\"end\":1}\n", "input event 0 is not"},
      {"bad stored int", std::string(start).replace(start.find("-7"), 2, "2147483648") + "{\"end\":0}\n",
       "stored value 0 is not"},
      {"event without fields", start + "{\"dt\":0,\"before\":[[\"ev\",\"log\"]]}\n{\"end\":1}\n",
       "entry 0 of \"before\" is not"},
      {"unknown notice", start + "{\"dt\":0,\"before\":[[\"focus\",true],[\"quit\",true]]}\n{\"end\":1}\n",
       "entry 1 of \"before\" is not"},
      {"zero screen", std::string(start).replace(start.find("[600,1000]"), 10, "[0,1000]") + "{\"end\":0}\n",
       "\"screen\" must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay r;
    // A marker value: the sample's start line holds another seed, so a parser that filled the
    // replay before finding the fault further down would overwrite the 5.
    r.seed = 5;
    std::string error;
    EXPECT_FALSE(r.Parse(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(r.seed, 5u) << "a refused file changes nothing";
  }
}

}  // namespace
}  // namespace spire
