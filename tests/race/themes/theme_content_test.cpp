// Theme and gate content: the game's files read, and a bad value names the file and the field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "templates/asset_reader.h"
#include "templates/level_description.h"
#include "templates/level_template.h"
#include "templates/theme_looks.h"

namespace {

namespace fs = std::filesystem;
using spire::AssetError;

// One folder per process: parallel test runs must not see each other's files.
fs::path ScratchDir() {
  fs::path dir = fs::temp_directory_path() / ("theme_content_" + std::to_string(getpid()));
  // Creating a folder that already exists is no error, so each test can call this again, even
  // after an earlier one has removed the folder.
  fs::create_directories(dir);
  return dir;
}

// Turns a failed read into its message so that tests can compare text. Any exception other than
// AssetError passes through and fails the test, and a read that succeeds gives "no error", which
// matches none of the expected messages.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "no error";
}

// The gates text is pasted in unquoted as a JSON value, so a case can also pass something that is
// not an array. The rest of the lane is valid and stays the same, which leaves the gates as the
// one source of errors.
std::string LaneWithGates(const std::string& gates) {
  return R"({"environment": "abstract", "lanes": [{"isYours": true, "position": [0, 0, 0], "groundHeight": 0,
    "poleHeight": 20, "firstKnifePoint": [0, 1.5, -4.2], "ballPosition": [0, 4, -1.4], "finishHeight": 15,
    "ball": "beach", "knife": "race_knife", "acceleration": "default", "gates": )" +
         gates + "}]}";
}

spire::LevelDescription ReadLevel(const std::string& text) {
  const fs::path path = ScratchDir() / "gates.json";
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before the read below opens the file.
  std::ofstream(path) << text;
  // The lane names its acceleration "default", so the curve table passed in needs an entry of that
  // name.
  nlohmann::json curves = {{"default", {{"curve", {{0.0, 0.2}}}, {"duration", 1.0}}}};
  // The file is read from the scratch folder, but messages carry the name given as the second
  // argument, which keeps the expected texts free of temporary paths.
  return spire::ReadLevelDescription(path.string(), "levels/test.json", curves);
}

TEST(ThemeContent, GatesReadLowestFirstAndBadOnesNameTheField) {
  spire::LevelDescription level = ReadLevel(LaneWithGates(R"([{"height": 4.5, "ball": "football"},
                                                              {"height": 9, "ball": "beach"}])"));
  ASSERT_EQ(level.lanes[0].gates.size(), 2u);
  EXPECT_FLOAT_EQ(level.lanes[0].gates[0].height, 4.5f);
  EXPECT_EQ(level.lanes[0].gates[0].ballType, "football");
  EXPECT_EQ(level.lanes[0].gates[1].ballType, "beach");

  // Each case breaks one rule and keeps the others. The five gates at heights 2 to 6 are in range
  // and rising, so only their number is wrong, and their made-up ball type "a" does not matter at
  // this stage.
  struct Case {
    const char* gates;
    const char* error;
  } cases[] = {
      {R"([{"height": 1.0, "ball": "football"}])", "levels/test.json: lanes[0].gates[0].height: expected a number in [1.5, 15]"},
      {R"([{"height": 15.5, "ball": "football"}])", "levels/test.json: lanes[0].gates[0].height: expected a number in [1.5, 15]"},
      {R"([{"height": 9, "ball": "football"}, {"height": 8, "ball": "beach"}])",
       "levels/test.json: lanes[0].gates[1].height: entries must rise along the pole"},
      {R"([{"height": 9}])", "levels/test.json: lanes[0].gates[0].ball:"},
      {R"([{"height": 2, "ball": "a"}, {"height": 3, "ball": "a"}, {"height": 4, "ball": "a"}, {"height": 5, "ball": "a"},
          {"height": 6, "ball": "a"}])",
       "levels/test.json: lanes[0].gates: expected at most 4 entries, found 5"},
      {R"({"height": 9})", "levels/test.json: lanes[0].gates: expected an array"},
  };
  // rfind with position 0 matches only at the start of the message, so a case may give just its
  // beginning, up to the field name. On a failure the read runs again to print the message in
  // full.
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { ReadLevel(LaneWithGates(c.gates)); }).rfind(c.error, 0), 0u)
        << c.gates << "\n" << ErrorOf([&] { ReadLevel(LaneWithGates(c.gates)); });
}

// Ball types are checked with the whole content: a gate may only give a type of balls.json.
TEST(ThemeContent, GateWithAnUnknownBallTypeStopsTheContent) {
  const fs::path assets = ScratchDir() / "assets";
  // A run that broke off may have left files here, and fs::copy without an overwrite option fails
  // on a file that already exists.
  fs::remove_all(assets);
  fs::copy(SPIRE_ASSETS_DIR, assets, fs::copy_options::recursive);
  // The untouched copy must read without error, so that the message further down can come only
  // from the edit.
  EXPECT_EQ(ErrorOf([&] { spire::ReadRaceContent(assets.string()); }), "no error");
  const fs::path level = assets / "levels" / "level_08.json";
  std::string text((std::istreambuf_iterator<char>(std::ifstream(level).rdbuf())), std::istreambuf_iterator<char>());
  // The closing brace is part of the pattern, so it matches where the ball is the last field of
  // its object, as in a gate entry. Only the first match is replaced, which is why the error names
  // gate 0 of lane 0.
  const std::string from = R"("ball": "football"})";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), R"("ball": "bowling"})");
  std::ofstream(level) << text;
  EXPECT_EQ(ErrorOf([&] { spire::ReadRaceContent(assets.string()); }),
            "levels/level_08.json: lanes[0].gates[0].ball: unknown ball type \"bowling\"");
  fs::remove_all(assets);
}

TEST(ThemeContent, ThemesReadAndBadValuesNameTheField) {
  spire::EnvironmentSwitchVariant::Looks looks =
      spire::ReadThemeLooks(std::string(SPIRE_ASSETS_DIR) + "/themes.json", "themes.json");
  EXPECT_EQ(looks.forestFogColor, engine::Color::Hex(0xd4ecd2));
  EXPECT_EQ(looks.bonusEnvironment.poleColor, engine::Color::Hex(0xffe7a0));
  ASSERT_NE(looks.citySkybox, nullptr);
  EXPECT_EQ(looks.citySkybox->GetColor("_HorizonColor"), engine::Color::Hex(0xffe2c8));
  EXPECT_FLOAT_EQ(looks.fogEnabledEndDistance, 260.0f);

  // The same file is parsed again as plain JSON, to serve as the valid base that each bad case is
  // made from.
  std::ifstream original(std::string(SPIRE_ASSETS_DIR) + "/themes.json");
  const nlohmann::json good = nlohmann::json::parse(original);
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* error;
  } cases[] = {
      {"/fogEnabledEndDistance", 5.0, "themes.json: fogEnabledEndDistance: expected a number in [80, 400], found 5"},
      {"/fogDisabledEndDistance", "far", "themes.json: fogDisabledEndDistance: expected a number"},
      {"/forest/sky/top", "#12345", "themes.json: forest.sky.top: expected a colour \"#rrggbb\", found \"#12345\""},
      {"/city/pole", nlohmann::json::array({1.0, 2.0, 0.0}), "themes.json: city.pole[1]: expected a number in [0, 1], found 2"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the errors do not pile up and the message must come
    // from the one field changed.
    nlohmann::json bad = good;
    // The pointer replaces the whole value at its path. For the city pole that is an array of
    // three numbers, of which the second, 2.0, is above 1, so the message names pole[1].
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    const fs::path path = ScratchDir() / "themes.json";
    std::ofstream(path) << bad.dump();
    EXPECT_EQ(ErrorOf([&] { spire::ReadThemeLooks(path.string(), "themes.json"); }).rfind(c.error, 0), 0u)
        << ErrorOf([&] { spire::ReadThemeLooks(path.string(), "themes.json"); });
  }
  nlohmann::json missing = good;
  // A missing field is a case of its own, since the table above can only replace values and not
  // remove them.
  missing["bonus"].erase("sky");
  const fs::path path = ScratchDir() / "themes.json";
  std::ofstream(path) << missing.dump();
  EXPECT_EQ(ErrorOf([&] { spire::ReadThemeLooks(path.string(), "themes.json"); }).rfind("themes.json: bonus.sky:", 0), 0u);
  fs::remove_all(ScratchDir());
}

}  // namespace
