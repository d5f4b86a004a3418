/*
 * Follows a timed input script from its JSON text to what the game sees of it. Parse takes JSON
 * already in memory and Load reads a file; both return false with a reason when they refuse.
 * FeedUntil then releases the entries due by the given time: clicks go to the static clickHook,
 * while pointer entries show up in engine::Input after the next Step. The hook and the input state
 * outlive a single script, so the tests that use them put them back.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/input/input.h"
#include "support/headless_scene.h"

namespace {

using spire::InputScript;

// The entries are out of time order on purpose, and the time 0 and the coordinates 0 and 1 show
// that the limits themselves are allowed.
TEST(InputScript, AcceptsTheThreeEntryKinds) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(nlohmann::json::parse(R"([
    {"at": 1.5, "click": "Canvas/LevelUpPanel/NextButton"},
    {"at": 0, "pointer": "down", "x": 0.5, "y": 0.25},
    {"at": 0.5, "pointer": "up", "x": 1, "y": 0},
    {"at": 2, "key": "back"}
  ])"), &error)) << error;
  EXPECT_EQ(script.size(), 4u);
}

TEST(InputScript, RejectsMalformedEntriesNamingThem) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Entries are counted from 0, and the reason has to name the faulty one: in the row with "tap"
  // the first entry is good, so the error speaks of entry 1. An entry must have exactly one of the
  // three kinds, which is why both none and two are refused.
  const Case cases[] = {
      {R"({"at": 0})", "JSON array"},
      {R"([1])", "entry 0: not an object"},
      {R"([{"pointer": "down", "x": 0, "y": 0}])", "entry 0: \"at\""},
      {R"([{"at": -1, "key": "back"}])", "entry 0: \"at\""},
      {R"([{"at": 0, "key": "back"}, {"at": 1, "pointer": "tap", "x": 0, "y": 0}])", "entry 1: \"pointer\""},
      {R"([{"at": 0, "pointer": "down", "x": 1.5, "y": 0}])", "\"x\" and \"y\" from 0 to 1"},
      {R"([{"at": 0, "pointer": "down", "x": 0.5}])", "\"x\" and \"y\" from 0 to 1"},
      {R"([{"at": 0, "key": "home"}])", "\"key\" must be \"back\""},
      {R"([{"at": 0, "click": ""}])", "element path"},
      {R"([{"at": 0}])", "needs one of"},
      {R"([{"at": 0, "key": "back", "click": "a"}])", "fields that do not belong"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(nlohmann::json::parse(c.json), &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(InputScript, ClicksGoToTheHookAtTheirTime) {
  InputScript script;
  std::string error;
  // B is written first but is due later, so the order of the clicks shows that time decides, not
  // the place in the file.
  ASSERT_TRUE(script.Parse(nlohmann::json::parse(R"([{"at": 0.5, "click": "B"}, {"at": 0.1, "click": "A"}])"), &error));
  std::vector<std::string> clicked;
  InputScript::clickHook = [&](const std::string& path) {
    clicked.push_back(path);
    return true;
  };
  script.FeedUntil(0.05);
  EXPECT_TRUE(clicked.empty());
  // An entry whose time equals the limit is already due.
  script.FeedUntil(0.1);
  EXPECT_EQ(clicked, std::vector<std::string>{"A"});
  // A long jump delivers what is still waiting, and A does not come a second time.
  script.FeedUntil(10);
  EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B"}));
  // The hook holds a reference to the local vector, so it must be gone before this test returns.
  InputScript::clickHook = nullptr;
}

// Resets the input before and after each test, so that a button left down by one cannot be seen by
// the next.
class ScriptedPointer : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Input::Install();
    engine::Input::Reset();
  }
  void TearDown() override {
    engine::Input::Reset();
    HeadlessScene::TearDown();
  }
};

TEST_F(ScriptedPointer, PressesArriveInTheFrameOfTheirTimeAtScreenFractionsFromTheBottom) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(nlohmann::json::parse(R"([
    {"at": 0.1, "pointer": "down", "x": 0.5, "y": 0.25},
    {"at": 0.2, "pointer": "up", "x": 0.5, "y": 0.25}
  ])"), &error)) << error;
  const double dt = 1.0 / 60.0;
  int downFrame = -1, upFrame = -1;
  for (int frame = 1; frame <= 20; ++frame) {
    // Feeding comes before the step, so that a press due by the end of this frame is seen in this
    // frame.
    script.FeedUntil(frame * dt);
    Step(1, static_cast<float>(dt));
    if (engine::Input::GetMouseButtonDown(0)) {
      downFrame = frame;
      EXPECT_EQ(engine::Input::mousePosition().x, 0.5f * engine::Screen::width);
      EXPECT_EQ(engine::Input::mousePosition().y, 0.25f * engine::Screen::height);
    }
    if (engine::Input::GetMouseButtonUp(0)) upFrame = frame;
  }
  EXPECT_EQ(downFrame, 6);  // the first frame that ends at or after 0.1 s
  // 12/60 is 0.2 s, the time of the release.
  EXPECT_EQ(upFrame, 12);
}

TEST_F(ScriptedPointer, ALongScriptInReverseTimeOrderLoadsAsFastAsInOrderAndPlaysInTimeOrder) {
  // 200,000 entries: back presses long after the end, then a press written after its release.
  const std::string press = R"({"at": 0.2, "pointer": "up", "x": 0.5, "y": 0.25}, {"at": 0.1, "pointer": "down", "x": 0.5, "y": 0.25})";
  // Both texts hold 199,998 back presses plus the press and its release. The back presses start at
  // 1001 s, far beyond the third of a second played below.
  std::string reversed = "[", inOrder = "[" + press;
  for (int i = 199'998; i > 0; --i) reversed += R"({"at": )" + std::to_string(1000 + i) + R"(, "key": "back"},)";
  for (int i = 1; i < 199'999; ++i) inOrder += R"(,{"at": )" + std::to_string(1000 + i) + R"(, "key": "back"})";
  reversed += press + "]";
  inOrder += "]";
  const std::string path = ::testing::TempDir() + "long-script.json";
  InputScript script;
  std::string error;
  auto loadSeconds = [&](const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
    // The stream in the line above is a temporary, closed at the end of its statement, so the file
    // is complete and writing it is not timed.
    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(script.Load(path, &error)) << error;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  // Measured against the same entries in order, so a slow machine or a sanitizer build does not fail it;
  // inserting each entry in order took a minute where reading takes well under a second.
  const double inOrderSeconds = loadSeconds(inOrder);
  // Loaded last, so the reversed text is the one played below.
  const double reversedSeconds = loadSeconds(reversed);
  std::remove(path.c_str());
  // The fixed 0.2 s keeps timer noise from deciding when both loads are short: 0.3 s in order
  // allows 0.8 s reversed.
  EXPECT_LT(reversedSeconds, 2.0 * inOrderSeconds + 0.2) << inOrderSeconds;
  // A second load replaces the first; adding to it would give 400,000.
  EXPECT_EQ(script.size(), 200'000u);
  const double dt = 1.0 / 60.0;
  int downFrame = -1, upFrame = -1;
  for (int frame = 1; frame <= 20; ++frame) {
    script.FeedUntil(frame * dt);
    Step(1, static_cast<float>(dt));
    if (engine::Input::GetMouseButtonDown(0)) downFrame = frame;
    if (engine::Input::GetMouseButtonUp(0)) upFrame = frame;
  }
  EXPECT_EQ(downFrame, 6);
  EXPECT_EQ(upFrame, 12);
}

TEST(InputScript, LoadNamesTheFile) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/script.json", &error));
  EXPECT_NE(error.find("/nonexistent/script.json"), std::string::npos) << error;
  // A line break in the path is escaped, which keeps the reason on one line.
  EXPECT_FALSE(script.Load("/nonexistent/two\nlines.json", &error));
  EXPECT_NE(error.find("/nonexistent/two\\nlines.json"), std::string::npos) << error;
  // An endless device is refused at once instead of read until memory runs out.
  EXPECT_FALSE(script.Load("/dev/zero", &error));
  EXPECT_EQ(error, "cannot read script file /dev/zero: it is not a regular file");
}

TEST(InputScript, HostileFilesGiveAOneLineReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308. The 200,000 brackets
  // would exhaust the stack of a parser that recurses without a limit.
  const Case cases[] = {
      {R"([{"at": 1e400, "key": "back"}])", "[0].at: number too large: 1e400"},
      {R"([{"at": 0, "pointer": "down", "x": 0.5, "y": -1e999}])", "[0].y: number too large"},
      {std::string(200'000, '[') + std::string(200'000, ']'), "nested deeper than 64 levels"},
      {"[{\"at\": 0, \"key\": \"back\"}\n", "not valid JSON"},
  };
  const std::string path = ::testing::TempDir() + "hostile-script.json";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.text;
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(path, &error)) << c.reason;
    // The path comes before the reason, so the message says which file is at fault.
    EXPECT_NE(error.find("script " + path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::remove(path.c_str());
}

}  // namespace
