#include "platform/sdk/publisher_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/headless_scene.h"
#include "platform/core/settings.h"
#include "platform/core/trace.h"

namespace {

using engine::PublisherSdk;
using engine::Settings;

class PublisherSdkTest : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    PublisherSdk::Reset();
    Settings::Reset();
  }
  void TearDown() override {
    engine::Trace::Close();
    PublisherSdk::Reset();
    Settings::Reset();
    HeadlessScene::TearDown();
  }
};

TEST_F(PublisherSdkTest, InitialisationFinishesOnceAfterTheConfiguredFrames) {
  struct Case {
    nlohmann::json settings;
    int expectedFrames;
  };
  // A missing delay and one that is not a number both fall back to 2 frames, while 0 is a valid
  // setting of its own.
  const Case cases[] = {
      {nlohmann::json::object(), 2},
      {{{"publisher", {{"initDelayFrames", 5}}}}, 5},
      {{{"publisher", {{"initDelayFrames", 0}}}}, 0},
      {{{"publisher", {{"initDelayFrames", "soon"}}}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    PublisherSdk::Reset();
    Settings::SetDocument(c.settings);
    int raised = 0;
    auto sub = PublisherSdk::InitializationFinishedEvent.Subscribe([&] { ++raised; });
    PublisherSdk::Initialize();
    int frames = 0;
    // The bound of 10 frames turns an initialisation that never finishes into a failed count
    // rather than an endless loop. With a delay of 0 the body never runs, so the SDK must be ready
    // as soon as Initialize returns.
    while (!PublisherSdk::IsInitialized() && frames < 10) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
    // A repeated call must not raise the event again, and the three extra frames, though fewer
    // than a delay of 5, would reveal a second event after the default delay.
    PublisherSdk::Initialize();
    Step(3);
    EXPECT_EQ(raised, 1);
  }
}

TEST_F(PublisherSdkTest, TheRemoteRecordComesFromSettingsWithCohortOverrides) {
  EXPECT_FALSE(PublisherSdk::GetRemoteConfigItem("ABTestRemoteConfig"));
  Settings::SetDocument({{"publisher", {{"remoteConfig", {{"DebugString", "variant B"}, {"NoAds", false}}}}}});
  // One override replaces a value in the document, false to true, and the next adds a key the
  // document lacks; DebugString passes through untouched.
  Settings::Override("/publisher/remoteConfig/NoAds", true);
  Settings::Override("/publisher/remoteConfig/CameraV2", true);
  auto record = PublisherSdk::GetRemoteConfigItem("ABTestRemoteConfig");
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, nlohmann::json({{"DebugString", "variant B"}, {"NoAds", true}, {"CameraV2", true}}));
  EXPECT_FALSE(PublisherSdk::GetRemoteConfigItem("OtherConfig"));
}

TEST_F(PublisherSdkTest, EveryCallGoesToTheTrace) {
  std::string path = (std::filesystem::temp_directory_path() / ("sdk-" + std::to_string(getpid()) + ".jsonl")).string();
  ASSERT_TRUE(engine::Trace::Open(path));
  PublisherSdk::Initialize();
  PublisherSdk::GetRemoteConfigItem("ABTestRemoteConfig");
  // The trace is closed before it is read back, so a line still held in a buffer cannot be missed.
  engine::Trace::Close();
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "sdk");
  EXPECT_EQ(lines[0]["service"], "publisher");
  EXPECT_EQ(lines[0]["call"], "Initialize");
  EXPECT_EQ(lines[1]["call"], "GetRemoteConfigItem");
  EXPECT_EQ(lines[1]["args"], nlohmann::json({{"typeName", "ABTestRemoteConfig"}}));
}

}  // namespace
