// Hazards in level files: every level of the game's content reads, and a bad entry names file and field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "templates/asset_reader.h"
#include "templates/level_description.h"
#include "templates/level_template.h"

namespace {

using spire::AssetError;

// Wraps `hazards` into a level with one complete lane. The text is pasted after a trailing comma
// inside the lane object, so it must hold at least one "key": value member and no comma at its
// end. The finish stands at 15, which puts every height in the tests below it except the 16.5 that
// is meant to fail.
std::string Lane(const std::string& hazards) {
  return R"({"environment": "abstract", "lanes": [{"isYours": true, "position": [0, 0, 0], "groundHeight": 0,
    "poleHeight": 20, "firstKnifePoint": [0, 1.5, -4.2], "ballPosition": [0, 4, -1.4], "finishHeight": 15,
    "ball": "beach", "knife": "race_knife", "acceleration": "default", )" +
         hazards + "}]}";
}

spire::LevelDescription Read(const std::string& text) {
  // One file per process: parallel test runs must not read each other's level.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("hazard_level_" + std::to_string(getpid()) + ".json")).string();
  // The stream is a temporary that dies with this statement, which flushes and closes the file
  // before the reader opens it.
  std::ofstream(path) << text;
  nlohmann::json curves = {{"default", {{"curve", {{0.0, 0.2}}}, {"duration", 1.0}}}};
  // The second argument is the name that error messages must carry; the temporary path is just
  // where the text is read from.
  spire::LevelDescription level = spire::ReadLevelDescription(path, "levels/test.json", curves);
  std::filesystem::remove(path);
  return level;
}

TEST(HazardContent, ReadsEveryMotionAndAnArea) {
  // Each entry leaves out other timing fields: the slider has no pauseDuration, the spinner no
  // animationDuration and the gate neither, and the level must still read.
  spire::LevelDescription level = Read(Lane(R"("obstacles": [
      {"type": "slider", "height": 4.5, "start": [-1.7, 0, -1.9], "end": [1.7, 0, -1.9], "animationDuration": 1.2},
      {"type": "spinner", "height": 6.5, "startAngle": 0, "endAngle": 180, "pauseDuration": 0.3},
      {"type": "gate", "height": 8.5, "open": 1.3, "onHitReturnToStart": true}],
    "hazards": [{"type": "dangerousArea", "height": 10.5, "steps": 2}])"));
  const auto& lane = level.lanes[0];
  ASSERT_EQ(lane.obstacles.size(), 3u);
  EXPECT_EQ(lane.obstacles[0].motion, spire::ObstacleDescription::Motion::Slider);
  EXPECT_FLOAT_EQ(lane.obstacles[0].animationDuration, 1.2f);
  EXPECT_EQ(lane.obstacles[1].motion, spire::ObstacleDescription::Motion::Spinner);
  EXPECT_FLOAT_EQ(lane.obstacles[1].endAngle, 180.0f);
  EXPECT_EQ(lane.obstacles[2].motion, spire::ObstacleDescription::Motion::Gate);
  EXPECT_TRUE(lane.obstacles[2].onHitReturnToStart);
  ASSERT_EQ(lane.hazards.size(), 1u);
  EXPECT_EQ(lane.hazards[0].steps, 2);
}

TEST(HazardContent, BadEntriesFailWithTheFileAndTheField) {
  struct Case {
    const char* hazards;
    // Zero-based path expected inside the message. For gates at 6.5 and then 4.5 it names
    // obstacles[1], the later entry that breaks the rising order.
    const char* field;
  } cases[] = {
      {R"("obstacles": [{"type": "hammer", "height": 4.5}])", "lanes[0].obstacles[0].type"},
      {R"("obstacles": [{"type": "slider", "height": 4.5, "end": [1, 0, -1.9]}])", "lanes[0].obstacles[0].start"},
      {R"("obstacles": [{"type": "spinner", "height": 4.5, "startAngle": 0, "endAngle": 90, "animationDuration": 0}])",
       "lanes[0].obstacles[0].animationDuration"},
      {R"("obstacles": [{"type": "gate", "height": 16.5}])", "lanes[0].obstacles[0].height"},
      {R"("obstacles": [{"type": "gate", "height": 6.5}, {"type": "gate", "height": 4.5}])", "lanes[0].obstacles[1].height"},
      {R"("hazards": [{"type": "dangerousArea", "height": 6.5, "steps": 0}])", "lanes[0].hazards[0].steps"},
      {R"("hazards": [{"type": "pit", "height": 6.5, "steps": 1}])", "lanes[0].hazards[0].type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hazards);
    try {
      // Reaching the next statement means the bad entry was accepted. An exception other than
      // AssetError is not caught here and fails the test too.
      Read(Lane(c.hazards));
      ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("levels/test.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

TEST(HazardContent, TheGamesLevelsCarryObstaclesAfterTheTutorialsAndSomeAreas) {
  spire::LevelDataProvider::Content content = spire::ReadRaceContent(SPIRE_ASSETS_DIR);
  int withObstacles = 0, withAreas = 0, motions = 0;
  // Indexed by the Motion value, so a motion numbered above 2 needs a longer array.
  bool seen[3] = {false, false, false};
  for (size_t i = 0; i < content.levelData.size(); ++i) {
    auto* level = dynamic_cast<const spire::DescribedLevelTemplate*>(content.levelData[i].levelTemplate.get());
    ASSERT_NE(level, nullptr);
    const auto& lane = level->Description().lanes[0];
    if (static_cast<int>(i) < content.tutorialLevelsCount) {
      EXPECT_TRUE(lane.obstacles.empty()) << "tutorial level " << i;
      continue;
    }
    withObstacles += lane.obstacles.empty() ? 0 : 1;
    withAreas += lane.hazards.empty() ? 0 : 1;
    for (const auto& o : lane.obstacles) seen[static_cast<int>(o.motion)] = true;
  }
  for (bool s : seen) motions += s ? 1 : 0;
  const int racing = static_cast<int>(content.levelData.size()) - content.tutorialLevelsCount;
  // Cross-multiplied to stay in integers: more than three quarters of the racing levels need
  // obstacles. With 20 such levels 15 is too few, since 60 > 60 fails, and 16 passes with 64 > 60.
  EXPECT_GT(withObstacles * 4, racing * 3) << "most levels after the tutorials";
  EXPECT_GE(withAreas, 3);
  EXPECT_EQ(motions, 3);
}

}  // namespace
