/*
 * Reads the game's own race content and checks its opponent and bonus lanes, then feeds the loader
 * broken level files and checks the error text. The first test walks the levels in stored order
 * and compares the first and last opponent margin. The second patches one setting into an
 * otherwise complete lane, so each message has a single known cause.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "templates/asset_reader.h"
#include "templates/level_description.h"
#include "templates/level_template.h"

namespace fs = std::filesystem;

namespace {

// The cast is by reference, so a template of another type throws std::bad_cast instead of yielding
// null. The result is valid only while the level's template lives.
const spire::LevelDescription& Describe(const spire::LevelData& level) {
  return dynamic_cast<const spire::DescribedLevelTemplate&>(*level.levelTemplate).Description();
}

TEST(BotAndCoinContent, OpponentLanesCarryTuningAndOneLevelRacesTwoBots) {
  spire::LevelDataProvider::Content content = spire::ReadRaceContent(SPIRE_ASSETS_DIR);
  bool twoBots = false;
  // Negative means no opponent seen yet. If none is found both stay at -1 and the comparison below
  // fails.
  float firstSafeDistance = -1.0f, lastSafeDistance = -1.0f;
  for (const spire::LevelData& level : content.levelData) {
    int opponents = 0;
    for (const spire::LaneDescription& lane : Describe(level).lanes) {
      if (lane.isYours) continue;
      ++opponents;
      if (firstSafeDistance < 0.0f) firstSafeDistance = lane.bot.safeDistanceFromBall;
      lastSafeDistance = lane.bot.safeDistanceFromBall;
    }
    twoBots |= opponents >= 2;
  }
  EXPECT_TRUE(twoBots);
  EXPECT_GT(firstSafeDistance, lastSafeDistance) << "bots get sharper as levels rise";
  const auto& bonusLane = Describe(content.bonusLevelData).lanes.front();
  EXPECT_TRUE(bonusLane.bonusCoins.has_value());
}

// The loader names the file and the field of a bad value.
TEST(BotAndCoinContent, BadTuningFailsWithFileAndField) {
  // The process id keeps test runs in parallel processes out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("spire_bot_content_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  nlohmann::json curves = {{"flat", {{"duration", 1.0}, {"curve", {{0.0, 0.2}}}}}};
  auto lane = [](bool yours) {
    return nlohmann::json{{"isYours", yours},
                          {"position", {0, 0, 0}},
                          {"groundHeight", 0.0},
                          {"poleHeight", 20.0},
                          {"firstKnifePoint", {0, 1.5, -4.2}},
                          {"ballPosition", {0, 4, -1.4}},
                          {"finishHeight", 10.0},
                          {"ball", "beach"},
                          {"knife", "race_knife"},
                          {"acceleration", "flat"}};
  };
  struct Case {
    const char* name;
    bool yours;
    nlohmann::json extra;
    const char* field;
  };
  // Two cases carry acceptable values on the wrong kind of lane. The last one sets isBonus so that
  // the coins are allowed and only the probability of 2.0 is at fault.
  const Case cases[] = {
      {"negative margin", false, {{"bot", {{"safeDistanceFromBall", -1.0}}}}, "bot.safeDistanceFromBall"},
      {"reversed delay", false, {{"bot", {{"startDelay", {2.0, 1.0}}}}}, "bot.startDelay"},
      {"bot on the player", true, {{"bot", nlohmann::json::object()}}, "bot"},
      {"reversed chunk", true, {{"feverCoins", {{"chunks", {{5, 2}}}}}}, "feverCoins.chunks[0]"},
      {"coins on a race lane", true, {{"bonusCoins", {{"angleDelta", 5.0}}}}, "bonusCoins"},
      {"probability above one",
       false,
       {{"isBonus", true}, {"bonusCoins", {{"randomExceptionProbability", 2.0}}}},
       "bonusCoins.randomExceptionProbability"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json bad = lane(c.yours);
    bad.update(c.extra);
    // The level keeps exactly one player lane: a bad player lane replaces it, a bad opponent is
    // appended after it.
    nlohmann::json level = {{"environment", "abstract"}, {"lanes", {lane(true)}}};
    if (c.yours)
      level["lanes"][0] = bad;
    else
      level["lanes"].push_back(bad);
    std::ofstream(dir / "bad.json") << level.dump(2);
    // Stays empty if the loader accepts the file, and then both searches below fail.
    std::string error;
    try {
      spire::ReadLevelDescription((dir / "bad.json").string(), "levels/bad.json", curves);
    } catch (const spire::AssetError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("levels/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
