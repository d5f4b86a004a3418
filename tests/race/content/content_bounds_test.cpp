// Every field of the level, ball and knife files has a range that makes a playable level; a value outside
// it stops the content from loading with "file: field: reason" instead of being cut, becoming infinite or
// asking for more memory than the machine has.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "race/content/asset_copy.h"

using content_test::AssetCopy;
using content_test::LoadError;
using nlohmann::json;

namespace {

// One way to spoil one shipped file, with the error it must give. The file path is relative to the
// assets folder and is also how the expected message begins.
struct Case {
  const char* name;
  const char* file;
  // Edits the parsed document in place. On a mutable json, operator[] creates a missing key or
  // array entry instead of failing, so a case must point at an entry the shipped file really has;
  // otherwise it tests a half-made one.
  std::function<void(json&)> spoil;
  const char* expected;  // the whole message
};

// Runs each case through the real loader: read the file, spoil it, write it back and load the
// whole content from the copy.
void ExpectEachRefused(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case so that spoilt values do not pile up. The folder is named after the
    // process id, and the constructor deletes what it finds there, so two copies must not be alive
    // at once in a process.
    AssetCopy assets;
    json document = assets.Read(c.file);
    c.spoil(document);
    assets.Write(c.file, document);
    // LoadError gives an empty string when the content loads, so a bad value that is accepted
    // fails here as well. The whole text is compared: rewording a loader message or changing a
    // limit means updating these tables.
    EXPECT_EQ(LoadError(assets.Dir()), c.expected);
  }
}

// An array of count copies of a valid entry, so that its length is what is wrong. The callers go
// one past the limit: 65 for 64, 9 for 8, 33 for 32.
json Repeated(const json& entry, size_t count) { return json(std::vector<json>(count, entry)); }

}  // namespace

// Two kinds of refusal are covered. A number that does not fit its type is "too large": 1e39 is
// beyond float, and 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a harmless 1. A
// number that fits but makes no playable level gets the range message.
TEST(ContentBounds, LevelFieldsOutsideTheirRangeNameTheFileAndTheField) {
  const char* level = "levels/level_08.json";  // its player lane has obstacles and a dangerous area
  ExpectEachRefused({
      {"pole too high to finish", level, [](json& j) { j["lanes"][0]["poleHeight"] = 1e39; },
       "levels/level_08.json: lanes[0].poleHeight: number too large: 1e+39"},
      {"pole and finish of a huge level", level,
       [](json& j) {
         // 1e38 still fits a float, so the range check must catch it. Both heights are bad but the
         // message names poleHeight alone, because the first refusal ends the load.
         j["lanes"][0]["poleHeight"] = 1e38;
         j["lanes"][0]["finishHeight"] = 1e38;
       },
       "levels/level_08.json: lanes[0].poleHeight: expected a number in [1, 500], found 1e+38"},
      {"ground far below", level, [](json& j) { j["lanes"][0]["groundHeight"] = -5000.0; },
       "levels/level_08.json: lanes[0].groundHeight: expected a number in [-100, 100], found -5000"},
      {"lane far away", level, [](json& j) { j["lanes"][1]["position"][2] = 1e7; },
       "levels/level_08.json: lanes[1].position[2]: expected a number in [-1000, 1000], found 1e+07"},
      {"a million steps", level, [](json& j) { j["lanes"][0]["hazards"][0]["steps"] = 1'000'000; },
       "levels/level_08.json: lanes[0].hazards[0].steps: expected an integer in [1, 64], found 1000000"},
      {"steps past the int range", level, [](json& j) { j["lanes"][0]["hazards"][0]["steps"] = 4294967297u; },
       "levels/level_08.json: lanes[0].hazards[0].steps: integer too large: 4294967297"},
      {"endless obstacle move", level, [](json& j) { j["lanes"][0]["obstacles"][0]["animationDuration"] = 1e9; },
       "levels/level_08.json: lanes[0].obstacles[0].animationDuration: expected a number in [0.01, 60], found 1e+09"},
      {"too many obstacles", level,
       [](json& j) { j["lanes"][0]["obstacles"] = Repeated(j["lanes"][0]["obstacles"][0], 65); },
       "levels/level_08.json: lanes[0].obstacles: expected at most 64 entries, found 65"},
      {"too many lanes", level, [](json& j) { j["lanes"] = Repeated(j["lanes"][1], 9); },
       "levels/level_08.json: lanes: expected at most 8 entries, found 9"},
      {"knife outside the knives folder", level, [](json& j) { j["lanes"][0]["knife"] = "../../levels/level_01"; },
       "levels/level_08.json: lanes[0].knife: expected a name of letters, digits, '_', '-' or '.', found "
       "\"../../levels/level_01\""},
      {"bot endlessly stupid", level, [](json& j) { j["lanes"][1]["bot"]["stupidity"] = 1e30; },
       "levels/level_08.json: lanes[1].bot.stupidity: expected a number in [0, 10], found 1e+30"},
      {"bot waits for hours", level, [](json& j) { j["lanes"][1]["bot"]["startDelay"][1] = 3600.0; },
       "levels/level_08.json: lanes[1].bot.startDelay[1]: expected a number in [0, 60], found 3600"},
      {"fever chunk cut to 1", "levels/level_04.json",
       [](json& j) { j["lanes"][0]["feverCoins"]["chunks"][0][1] = 4294967297u; },
       "levels/level_04.json: lanes[0].feverCoins.chunks[0][1]: integer too large: 4294967297"},
      {"curve period of a day", "levels/acceleration.json", [](json& j) { j["default"]["curve"][0][1] = 86400.0; },
       "levels/acceleration.json: default.curve[0][1]: expected a number in [0.01, 10], found 86400"},
      {"fixed index cut to 0", "levels/levels.json", [](json& j) { j["fixedLevelIndex"] = 4294967296u; },
       "levels/levels.json: fixedLevelIndex: integer too large: 4294967296"},
  });
}

// The same checks for balls and knives, plus colour text. "#-00001" and "# fffff" have the right
// length of seven characters, but a lenient number parser would take the sign or skip the space,
// so each digit has to be checked. In the last case -1e300 is too large by magnitude, though it is
// negative.
TEST(ContentBounds, BallAndKnifeFieldsOutsideTheirRangeNameTheFileAndTheField) {
  ExpectEachRefused({
      {"signed colour", "balls.json", [](json& j) { j["beach"]["color"] = "#-00001"; },
       "balls.json: beach.color: expected a colour \"#rrggbb\", found \"#-00001\""},
      {"colour with a space", "balls.json", [](json& j) { j["beach"]["color"] = "# fffff"; },
       "balls.json: beach.color: expected a colour \"#rrggbb\", found \"# fffff\""},
      {"gradient colour above 1", "balls.json", [](json& j) { j["football"]["trailGradient"][1]["color"][2] = 2.0; },
       "balls.json: football.trailGradient[1].color[2]: expected a number in [0, 1], found 2"},
      {"fever hits cut to 1", "balls.json", [](json& j) { j["beach"]["feverModeHits"] = 4294967297u; },
       "balls.json: beach.feverModeHits: integer too large: 4294967297"},
      {"gravity of a star", "balls.json", [](json& j) { j["beach"]["additionalGravity"] = 1e30; },
       "balls.json: beach.additionalGravity: expected a number in [0, 5000], found 1e+30"},
      {"blade longer than the pole", "knives/race_knife.json", [](json& j) { j["blade"]["length"] = 1e30; },
       "knives/race_knife.json: blade.length: expected a number in [0.01, 5], found 1e+30"},
      {"too many skins", "knives/race_knife.json", [](json& j) { j["colors"] = Repeated("#ffffff", 33); },
       "knives/race_knife.json: colors: expected at most 32 entries, found 33"},
      {"a billion sparks", "knives/race_knife.json", [](json& j) { j["particleProgress"][0]["sparks"] = 1'000'000'000; },
       "knives/race_knife.json: particleProgress[0].sparks: expected an integer in [0, 1000], found 1000000000"},
      {"spin past float", "knives/race_knife.json", [](json& j) { j["idleRotationSpeed"] = -1e300; },
       "knives/race_knife.json: idleRotationSpeed: number too large: -1e+300"},
  });
}
