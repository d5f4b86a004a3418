// The scenery themes of the race scene as built: which set a level shows, with its fog, sky and tints,
// the fever look over it, and the theme following the levels played one after another.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "race/pole/pole.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using engine::Color;
using spire::ABCohort;
using spire::BeachBallEnvironmentType;
using spire::EnvironmentSwitchVariant;

constexpr int Zoning = static_cast<int>(ABCohort::Zoning);
// As assets/themes.json sets them.
const Color ForestFog = Color::Hex(0xd4ecd2);
const Color CityFog = Color::Hex(0xf3ddd0);
const Color AbstractFog = Color::Hex(0xe6f4fb);
const Color BonusFog = Color::Hex(0xf6e3a8);
const Color ForestPole = Color::Hex(0xeaf7e0);
const Color FootballPole = Color::Hex(0xf4f8f4);
const Color BonusPole = Color::Hex(0xffe7a0);
const Color ForestGround = Color::Hex(0x7cc26b);
const Color PitchGround = Color::Hex(0x57b05a);
const Color SandGround = Color::Hex(0xf3dca2);

class EnvironmentThemes : public RaceSceneRun {
 protected:
  static EnvironmentSwitchVariant* Environment() { return spire::EnvironmentSwitch::Instance()->Current(); }
  static std::string Shown() {
    const engine::GameObject* set = Environment()->ShownEnvironment();
    return set ? set->name() : "none";
  }
  // Exactly one set is active under the switch, whatever was shown before.
  static int ActiveSets() {
    int active = 0;
    for (engine::Transform* child : spire::EnvironmentSwitch::Instance()->transform().children())
      active += child->gameObject().activeSelf();
    return active;
  }
  static spire::LevelEnvironment* Level() { return spire::LevelManager::Instance()->CurrentLevelEnvironment(); }
  static Color PoleColor(spire::Zone* zone) {
    return zone->GetPole()->GetComponent<engine::MeshRenderer>()->material()->color();
  }
  static Color GroundColor(spire::Zone* zone) {
    return zone->GetGround()->GetComponent<engine::MeshRenderer>()->material()->color();
  }
};

// ((index − 1) / 5, truncated) mod 3: the first block holds six indices, then five each; a negative
// index wraps round the three themes like the rest.
TEST_F(EnvironmentThemes, ThemeOfALevelIndexComesInBlocksOfFive) {
  struct Case {
    int levelIndex;
    BeachBallEnvironmentType type;
  } cases[] = {{0, BeachBallEnvironmentType::Abstract},  {1, BeachBallEnvironmentType::Abstract},
               {5, BeachBallEnvironmentType::Abstract},  {6, BeachBallEnvironmentType::Forest},
               {10, BeachBallEnvironmentType::Forest},   {11, BeachBallEnvironmentType::City},
               {15, BeachBallEnvironmentType::City},     {16, BeachBallEnvironmentType::Abstract},
               {31, BeachBallEnvironmentType::Abstract}, {36, BeachBallEnvironmentType::Forest},
               {-9, BeachBallEnvironmentType::Forest}};
  for (Case c : cases)
    EXPECT_EQ(EnvironmentSwitchVariant::GetBeachBallEnvironmentType(c.levelIndex), c.type) << "index " << c.levelIndex;

  // The beach-ball theme reads the stored index: 5 still shows the abstract set, 6 the forest.
  LoadRace(Zoning, 0);
  for (auto [index, set, fog] : {std::tuple{5, "AbstractEnvironment", AbstractFog}, std::tuple{6, "ForestEnvironment", ForestFog},
                                 std::tuple{11, "CityEnvironment", CityFog}}) {
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, index);
    Environment()->SetBeachBallMode();
    EXPECT_EQ(Shown(), set) << "index " << index;
    EXPECT_EQ(engine::RenderSettings::fogColor, fog) << "index " << index;
    EXPECT_EQ(ActiveSets(), 1);
  }
}

// Each level as the game loads it: the player's ball type, the level index, the bonus flag and the cohort
// choose the set, fog, sky, pole tint and ground.
TEST_F(EnvironmentThemes, EachLevelShowsItsThemesSetFogSkyAndTints) {
  struct Case {
    const char* name;
    int cohorts;
    int levelIndex;
    bool bonus;
    const char* set;
    Color fog;
    bool fogShows;
    Color pole;
    Color ground;
  } cases[] = {
      {"first level, no zoning: no fog", 0, 0, false, "AbstractEnvironment", Color::black(), false, Color::white(), SandGround},
      {"first level, zoning: its own fog", Zoning, 0, false, "AbstractEnvironment", AbstractFog, true, Color::white(), SandGround},
      {"a football level", 0, 3, false, "FootballEnvironment", Color::black(), false, FootballPole, PitchGround},
      {"beach ball at index 6", 0, 6, false, "ForestEnvironment", ForestFog, true, ForestPole, ForestGround},
      {"beach ball at index 12", Zoning, 12, false, "CityEnvironment", CityFog, true, Color::Hex(0xeeeaf6), Color::Hex(0x9aa4ae)},
      {"bonus level", 0, 4, true, "BonusEnvironment", BonusFog, true, BonusPole, Color::Hex(0xf2c94c)},
      {"bonus level, zoning: the level's own theme", Zoning, 4, true, "AbstractEnvironment", AbstractFog, true, BonusPole,
       SandGround},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    engine::PlayerPrefs::DeleteAll();
    LoadRace(c.cohorts, c.levelIndex);
    if (c.bonus) {
      engine::PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
      spire::LevelManager::Instance()->LoadCurrentLevel();
    }
    StepSeconds(0.7f);  // the poles' tint tweens for half a second
    ASSERT_EQ(Level()->YourZone()->IsBonus(), c.bonus);
    EXPECT_EQ(Shown(), c.set);
    EXPECT_EQ(ActiveSets(), 1);
    EXPECT_EQ(engine::RenderSettings::fogColor, c.fog);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance < 1000.0f, c.fogShows);
    EXPECT_EQ(PoleColor(Level()->YourZone()), c.pole);
    if (spire::Zone* opponent = Level()->OpponentZone()) { EXPECT_EQ(PoleColor(opponent), c.pole); }
    EXPECT_EQ(GroundColor(Level()->YourZone()), c.ground);
  }
}

// Two fever jumps in a row put the fever look on once; the first plain jump brings back the theme of the
// ball's type at this level, the forest here, not the first level's.
TEST_F(EnvironmentThemes, FeverLookAppliesOnceAndLeavesForTheBallTypesTheme) {
  LoadRace(0, 6);
  Step();
  ASSERT_EQ(Shown(), "ForestEnvironment");
  const engine::MaterialPtr forestSky = engine::RenderSettings::skybox;
  spire::Ball* ball = Level()->YourZone()->GetBall();
  ASSERT_TRUE(ball->GetSettings()->IsSoft);

  Environment()->SetFeverMode();
  EXPECT_NE(engine::RenderSettings::skybox, forestSky);
  EXPECT_EQ(Shown(), "ForestEnvironment") << "fever keeps the set";
  engine::RenderSettings::fogColor = Color::Hex(0x123456);
  Environment()->SetFeverMode();
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::Hex(0x123456)) << "the second fever jump changes nothing";

  Environment()->UnsetFeverMode(ball);
  EXPECT_EQ(engine::RenderSettings::fogColor, ForestFog);
  EXPECT_EQ(engine::RenderSettings::skybox, forestSky);
  EXPECT_FALSE(Environment()->HasEnteredFeverMode());
  engine::RenderSettings::fogColor = Color::Hex(0x123456);
  Environment()->UnsetFeverMode(ball);
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::Hex(0x123456)) << "nothing left to undo";
}

// The sets live in the scene and the poles in the level: each level loaded after the last tints its own
// poles and grounds, and the set changes with the theme. The autoplayer moves on through the panels.
TEST_F(EnvironmentThemes, ThemeFollowsTheLevelsPlayedInARow) {
  StartRace(0, 5, /*autoplay=*/true);
  // Index 5 is a football level, 6 to 8 beach-ball levels of the forest block.
  auto expectedSet = [](int index) { return index == 5 ? "FootballEnvironment" : "ForestEnvironment"; };
  int levelsSeen = 0;
  for (int index = spire::LevelManager::Instance()->CurrentLevelIndex(); levelsSeen < 3 && index <= 8; ++levelsSeen) {
    SCOPED_TRACE(testing::Message() << "level index " << index);
    StepSeconds(0.7f);
    const Color pole = index == 5 ? FootballPole : ForestPole;
    EXPECT_EQ(Shown(), expectedSet(index));
    EXPECT_EQ(ActiveSets(), 1);
    EXPECT_EQ(PoleColor(Level()->YourZone()), pole);
    EXPECT_EQ(PoleColor(Level()->OpponentZone()), pole);
    EXPECT_EQ(GroundColor(Level()->OpponentZone()), index == 5 ? PitchGround : ForestGround);
    ASSERT_TRUE(PlayUntilDecided(90.0f));
    engine::Ref<spire::LevelEnvironment> decided(Level());
    for (int frame = 0; frame < 60 * 30 && decided; ++frame) HeadlessScene::Step();
    ASSERT_FALSE(decided) << "the autoplayer moves on to the next level or a replay";
    HeadlessScene::Step();
    index = spire::LevelManager::Instance()->CurrentLevelIndex();
  }
  EXPECT_EQ(levelsSeen, 3);
}

}  // namespace
}  // namespace testing_support
