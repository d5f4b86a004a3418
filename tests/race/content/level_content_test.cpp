/*
 * Loads the shipped race content and checks it, then checks that damaged content is refused with a
 * message leading to the file at fault. The first test reads the assets folder directly; the
 * others take an AssetCopy, damage a file in the copy, and compare the text LoadError gives for
 * that folder. The damage is done in three ways: by editing the parsed JSON, by replacing raw
 * text, or by putting something else in the file's place.
 */
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "race/content/asset_copy.h"
#include "templates/level_template.h"

using content_test::AssetCopy;
using content_test::LoadError;

// Finish heights may stay level from one level to the next but must not drop: 20 followed by 20
// passes, 20 followed by 19 fails and names the source of the second.
TEST(LevelContent, ShippedLevelsLoadAndClimbInLength) {
  spire::LevelDataProvider::Content content = spire::ReadRaceContent(SPIRE_ASSETS_DIR);
  ASSERT_GE(content.levelData.size(), 30u);
  EXPECT_EQ(content.longerLevelData.size(), content.levelData.size());
  // Strictly less, so at least one level is left beyond the tutorial ones.
  EXPECT_LT(content.tutorialLevelsCount, static_cast<int>(content.levelData.size()));
  float previous = 0.0f;
  for (const spire::LevelData& level : content.levelData) {
    // The lanes are reached through DescribedLevelTemplate. The cast gives null for a template of
    // another type, and the ASSERT then stops the test before the pointer is used.
    auto* described = dynamic_cast<const spire::DescribedLevelTemplate*>(level.levelTemplate.get());
    ASSERT_NE(described, nullptr);
    const auto& lanes = described->Description().lanes;
    float finish = lanes.front().finishHeight;
    EXPECT_GE(finish, previous) << described->SourceName();
    previous = finish;
  }
  auto* bonus = dynamic_cast<const spire::DescribedLevelTemplate*>(content.bonusLevelData.levelTemplate.get());
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->Description().lanes.front().isBonus);
  ASSERT_TRUE(content.tutorialLevel0.levelTemplate);
  ASSERT_TRUE(content.longerBonusLevelData.levelTemplate);
}

// Each case edits the parsed document and writes it back, so the file is still well-formed JSON
// and the error has to come from the checks on its fields.
TEST(LevelContent, MalformedContentNamesTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(nlohmann::json&)> spoil;
    // Searched for anywhere in the error, so a case may give just a part of it, as the unknown
    // curve does.
    const char* expected;
  } cases[] = {
      {"missing field", "levels/level_03.json", [](nlohmann::json& j) { j["lanes"][1].erase("poleHeight"); },
       "levels/level_03.json: lanes[1].poleHeight: missing"},
      {"wrong type", "levels/level_05.json", [](nlohmann::json& j) { j["lanes"][0]["finishHeight"] = "high"; },
       "levels/level_05.json: lanes[0].finishHeight: expected a number"},
      {"finish above the pole", "levels/level_02.json", [](nlohmann::json& j) { j["lanes"][0]["finishHeight"] = 99.0; },
       "levels/level_02.json: lanes[0].finishHeight: must not be above the pole's top"},
      {"unknown ball", "levels/level_04.json", [](nlohmann::json& j) { j["lanes"][0]["ball"] = "bowling"; },
       "levels/level_04.json: lanes[0].ball: unknown ball type \"bowling\""},
      {"unknown curve", "levels/level_04.json", [](nlohmann::json& j) { j["lanes"][1]["acceleration"] = "warp"; },
       "unknown acceleration curve \"warp\""},
      {"a theme across two lines", "levels/level_04.json", [](nlohmann::json& j) { j["environment"] = "city\nbonus"; },
       "levels/level_04.json: environment: unknown theme \"city\\nbonus\""},
      {"two player lanes", "levels/level_06.json",
       [](nlohmann::json& j) {
         // With the bot entry gone too, this is a second player lane, and the error expected is
         // about how many there are.
         j["lanes"][1]["isYours"] = true;
         j["lanes"][1].erase("bot");
       },
       "levels/level_06.json: lanes: needs exactly one lane with isYours"},
      {"tutorial count too large", "levels/levels.json", [](nlohmann::json& j) { j["tutorialLevelsCount"] = 500; },
       "levels/levels.json: tutorialLevelsCount: must be at least 0"},
      {"missing level file", "levels/levels.json", [](nlohmann::json& j) { j["levels"][2] = "level_99.json"; },
       "levels/level_99.json: cannot be opened"},
      {"ball jump force", "balls.json", [](nlohmann::json& j) { j["beach"]["jumpForce"] = 0; },
       "balls.json: beach.jumpForce: expected a number in [0.1, 100], found 0"},
      {"knife colours", "knives/race_knife.json", [](nlohmann::json& j) { j["colors"] = nlohmann::json::array(); },
       "knives/race_knife.json: colors: needs at least one colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, so the damage of one cannot cause the error of the next.
    AssetCopy assets;
    nlohmann::json json = assets.Read(c.file);
    c.spoil(json);
    assets.Write(c.file, json);
    EXPECT_NE(LoadError(assets.Dir()).find(c.expected), std::string::npos) << LoadError(assets.Dir());
  }
}

// These values go in as raw text because a parsed number could not carry them: 1e400 is beyond the
// largest double, about 1.8e308.
TEST(LevelContent, HostileNumbersAndNestingNameTheFileAndField) {
  struct Case {
    const char* file;
    const char* from;
    std::string to;
    const char* expected;
  };
  // The text to replace is written with the shipped file's own spacing and number form, so a
  // change to one of these values in the assets needs the same change here.
  const Case cases[] = {
      {"balls.json", "\"jumpForce\": 12.0", "\"jumpForce\": 1e400", "balls.json: beach.jumpForce: number too large: 1e400"},
      {"knives/race_knife.json", "\"length\": 1.3", "\"length\": 1e400", "knives/race_knife.json: blade.length: number too large"},
      {"levels/level_07.json", "\"finishHeight\": 20.0", "\"finishHeight\": -1e400",
       "levels/level_07.json: lanes[0].finishHeight: number too large: -1e400"},
      {"levels/level_07.json", "\"city\"", std::string(100'000, '[') + std::string(100'000, ']'),
       "levels/level_07.json: environment[0][0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    AssetCopy assets;
    assets.ReplaceText(c.file, c.from, c.to);
    std::string error = LoadError(assets.Dir());
    // Searching backwards from position 0 can match only at the start, so the error must begin
    // with the expected text.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    // Only the nesting case starts with a bracket. Its reported path runs on past
    // environment[0][0], so the reason is looked for separately.
    if (c.to.starts_with("[")) {
      EXPECT_NE(error.find(": nested deeper than 64 levels"), std::string::npos) << error;
    }
  }
}

TEST(LevelContent, BrokenJsonIsReportedWithItsFile) {
  AssetCopy assets;
  assets.WriteText("levels/level_07.json", "{ \"environment\": ");
  EXPECT_EQ(LoadError(assets.Dir()).rfind("levels/level_07.json: not valid JSON", 0), 0u) << LoadError(assets.Dir());
}

// Opening a pipe for reading normally blocks until a writer appears, so a loader that opened the
// path before checking its kind would hang here.
TEST(LevelContent, ALevelFileThatIsNotRegularIsRefusedWithoutWaiting) {
  AssetCopy assets;
  std::string path = assets.Dir() + "/levels/level_07.json";
  // mkfifo fails if the path already exists, so the copied level has to go first.
  std::remove(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // nobody ever writes to it
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(LoadError(assets.Dir()), "levels/level_07.json: is not a regular file");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}
