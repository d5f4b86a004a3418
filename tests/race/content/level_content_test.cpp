#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "templates/asset_reader.h"
#include "templates/level_template.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets in a temporary folder that a test may spoil.
class AssetCopy {
 public:
  AssetCopy() : _dir(fs::temp_directory_path() / ("spire_assets_" + std::to_string(::getpid()))) {
    fs::remove_all(_dir);
    fs::copy(SPIRE_ASSETS_DIR, _dir, fs::copy_options::recursive);
  }
  ~AssetCopy() { fs::remove_all(_dir); }
  std::string Dir() const { return _dir.string(); }
  nlohmann::json Read(const std::string& file) const {
    std::ifstream in(_dir / file);
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& file, const nlohmann::json& json) const { std::ofstream(_dir / file) << json.dump(2); }
  void WriteText(const std::string& file, const std::string& text) const { std::ofstream(_dir / file) << text; }
  // Replaces the first `from` in the file's text, for values a JSON document cannot hold.
  void ReplaceText(const std::string& file, const std::string& from, const std::string& to) const {
    std::ifstream in(_dir / file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    WriteText(file, text.replace(at, from.size(), to));
  }

 private:
  fs::path _dir;
};

std::string LoadError(const std::string& dir) {
  try {
    spire::ReadRaceContent(dir);
  } catch (const spire::AssetError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(LevelContent, ShippedLevelsLoadAndClimbInLength) {
  spire::LevelDataProvider::Content content = spire::ReadRaceContent(SPIRE_ASSETS_DIR);
  ASSERT_GE(content.levelData.size(), 30u);
  EXPECT_EQ(content.longerLevelData.size(), content.levelData.size());
  EXPECT_LT(content.tutorialLevelsCount, static_cast<int>(content.levelData.size()));
  float previous = 0.0f;
  for (const spire::LevelData& level : content.levelData) {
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

TEST(LevelContent, MalformedContentNamesTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(nlohmann::json&)> spoil;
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
      {"two player lanes", "levels/level_06.json",
       [](nlohmann::json& j) {
         j["lanes"][1]["isYours"] = true;
         j["lanes"][1].erase("bot");
       },
       "levels/level_06.json: lanes: needs exactly one lane with isYours"},
      {"tutorial count too large", "levels/levels.json", [](nlohmann::json& j) { j["tutorialLevelsCount"] = 500; },
       "levels/levels.json: tutorialLevelsCount: must be at least 0"},
      {"missing level file", "levels/levels.json", [](nlohmann::json& j) { j["levels"][2] = "level_99.json"; },
       "levels/level_99.json: cannot be opened"},
      {"ball jump force", "balls.json", [](nlohmann::json& j) { j["beach"]["jumpForce"] = 0; },
       "balls.json: beach.jumpForce: must be above 0"},
      {"knife colours", "knives/race_knife.json", [](nlohmann::json& j) { j["colors"] = nlohmann::json::array(); },
       "knives/race_knife.json: (top level): colors and botColors need at least one colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetCopy assets;
    nlohmann::json json = assets.Read(c.file);
    c.spoil(json);
    assets.Write(c.file, json);
    EXPECT_NE(LoadError(assets.Dir()).find(c.expected), std::string::npos) << LoadError(assets.Dir());
  }
}

TEST(LevelContent, HostileNumbersAndNestingNameTheFileAndField) {
  struct Case {
    const char* file;
    const char* from;
    std::string to;
    const char* expected;
  };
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
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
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
