/*
 * Checks how settings are loaded from a JSON file, laid under overrides and read back by JSON
 * pointer, and how unusable files are reported. The fixture resets the static settings, gives each
 * test a file path of its own process and collects log messages, so tests can check both the
 * resulting document and what was said about it.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/debug.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    _path = (fs::temp_directory_path() / ("settings-" + std::to_string(getpid()) + ".json")).string();
    engine::Debug::SetListener([this](engine::LogLevel, std::string_view text) { _log.emplace_back(text); });
  }
  void TearDown() override {
    // The listener captures the fixture, so it must be removed before the fixture is destroyed.
    engine::Debug::SetListener(nullptr);
    Settings::Reset();
    fs::remove(_path);
  }
  void Write(const std::string& text) { std::ofstream(_path, std::ios::trunc) << text; }

  std::string _path;
  std::vector<std::string> _log;
};

TEST_F(SettingsTest, OverridesLieOverTheFileAndSurviveReloading) {
  Write(R"({"publisher": {"remoteConfig": {"DebugString": "B", "NoAds": false}}, "language": "zh"})");
  // The overrides are set before the file is loaded, so the checks below show that loading does
  // not discard them.
  Settings::Override("/publisher/remoteConfig/NoAds", true);
  Settings::Override("/render/screenshotDir", "/shots");
  ASSERT_TRUE(Settings::Load(_path));
  EXPECT_TRUE(Settings::GetBool("/publisher/remoteConfig/NoAds"));
  EXPECT_EQ(Settings::GetString("/publisher/remoteConfig/DebugString"), "B");
  EXPECT_EQ(Settings::GetString("/render/screenshotDir"), "/shots");
  EXPECT_EQ(Settings::GetString("/language"), "zh");
  EXPECT_EQ(Settings::GetNumber("/language", 3.0), 3.0);  // wrong type reads as the fallback
  EXPECT_TRUE(Settings::Get("not a pointer").is_null());
}

TEST_F(SettingsTest, AMalformedFileIsNamedWithItsReasonKeptAndIgnored) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A million nested brackets could exhaust the stack of a parser that recurses once per level.
  const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  // The number 1e400 is valid JSON but lies beyond the largest double, about 1.8e308. The expected
  // reason gives the place of the value, with array elements counted from 0.
  const Case cases[] = {
      {R"({"network": tru)", "parse error"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"publisher": {"initDelayFrames": 1e400}})", "publisher.initDelayFrames: number too large: 1e400"},
      {R"({"a": [0, -1e400]})", "a[1]: number too large"},
      {deep.c_str(), "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    // Clearing the log for each case makes the count below belong to this load alone.
    _log.clear();
    EXPECT_FALSE(Settings::Load(_path));
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find(_path), std::string::npos) << _log[0];
    EXPECT_NE(_log[0].find(c.reason), std::string::npos) << _log[0];
    EXPECT_EQ(Settings::Json(), nlohmann::json::object());
    std::ifstream in(_path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);  // nothing lost
  }
}

TEST_F(SettingsTest, NestingUpToTheLimitIsAccepted) {
  std::string text = R"({"a":)";
  for (int i = 1; i < 63; ++i) text += R"({"a":)";
  // The first object and the 62 from the loop make 63, and the array inside them is the 64th
  // container. Wrapping the whole text in one more object makes 65, which must be refused.
  text += "[]" + std::string(63, '}');
  Write(text);  // 64 containers
  EXPECT_TRUE(Settings::Load(_path)) << (_log.empty() ? "" : _log[0]);
  Write(R"({"a":)" + text + "}");
  EXPECT_FALSE(Settings::Load(_path));
}

TEST_F(SettingsTest, AFileThatIsNotRegularIsNamedAndIgnoredWithoutWaiting) {
  ASSERT_EQ(::mkfifo(_path.c_str(), 0600), 0);  // nobody ever writes to it
  // Opening a FIFO for plain reading blocks until a writer comes, so the time limit shows that the
  // loader does not wait.
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Settings::Load(_path));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_EQ(_log[0], "Settings file " + _path + " is not a regular file; using defaults");
  EXPECT_EQ(Settings::Json(), nlohmann::json::object());
}

TEST_F(SettingsTest, AMissingFileMeansDefaults) {
  // A missing file counts as success and logs nothing, unlike a file that exists but cannot be
  // used.
  EXPECT_TRUE(Settings::Load(_path + ".absent"));
  EXPECT_TRUE(_log.empty());
  EXPECT_EQ(Settings::Json(), nlohmann::json::object());
}

}  // namespace
