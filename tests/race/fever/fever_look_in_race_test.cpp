// The fever look of the race scene as built: water, fog and sky come and go together, in every cohort,
// through whole levels played one after another.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/core/run_report.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/fever/water.h"
#include "race/lane/zone.h"
#include "support/built_race_scene.h"

namespace testing_support {
namespace {

using engine::Color;
using spire::ABCohort;

class FeverLookInRaceTest : public BuiltRaceScene {
 protected:
  static bool WaterHot() {
    const auto* water = engine::FindObjectOfType<spire::Water>()->GetComponent<engine::MeshRenderer>();
    const Color* deep = water->propertyBlock().FindColor(engine::PropertyToID(spire::Water::DepthGradientColorName));
    return deep && *deep == Color::Hex(0xe0407a);
  }
  static bool SkyHot() { return engine::RenderSettings::skybox->GetColor("_SkyColor") == Color::Hex(0x8a2bd6); }
  static bool FogHot() { return engine::RenderSettings::fogColor == Color::Hex(0xe2408a); }
  // The player's lane is in a fever that shows on the scene (a bonus lane's ball fever does not).
  static bool PlayersLaneInFever() {
    spire::LevelManager* levels = spire::LevelManager::Instance();
    spire::LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
    spire::Zone* yours = environment ? environment->YourZone() : nullptr;
    return yours && !yours->IsBonus() && yours->InFeverMode();
  }
};

// Bot lanes have fevers of their own under the classic rules, and levels end mid-fever: neither may leave
// one part of the look behind, nor carry it into the next level.
TEST_F(FeverLookInRaceTest, WaterFogAndSkyFollowThePlayersFeverTogetherLevelAfterLevel) {
  struct Case {
    const char* name;
    ABCohort cohorts;
  };
  for (Case c : {Case{"Control", ABCohort::Control}, Case{"BalanceBot", ABCohort::BalanceBot},
                 Case{"LongerLevels", ABCohort::LongerLevels}, Case{"ManyBombsFever", ABCohort::ManyBombsFever},
                 Case{"CombinedABs", ABCohort::CombinedABs}}) {
    SCOPED_TRACE(c.name);
    LoadRace(static_cast<int>(c.cohorts), 0, /*autoplay=*/true);
    int hotFrames = 0, partLooks = 0, lookOffFever = 0;
    double firstPartLook = -1.0, firstLookOffFever = -1.0;
    for (int frame = 0; frame < 60 * 600 && engine::RunReport::LevelCount() < 8; ++frame) {
      Step();
      const double seconds = frame / 60.0;
      const bool sky = SkyHot();
      hotFrames += sky;
      if (WaterHot() != sky || FogHot() != sky) {
        if (partLooks++ == 0) firstPartLook = seconds;
      }
      if (sky != PlayersLaneInFever()) {
        if (lookOffFever++ == 0) firstLookOffFever = seconds;
      }
    }
    EXPECT_GE(engine::RunReport::LevelCount(), 8);
    EXPECT_GT(hotFrames, 60) << "the player had a fever to see";
    EXPECT_EQ(partLooks, 0) << "frames with only part of the fever look, the first at " << firstPartLook << " s";
    EXPECT_EQ(lookOffFever, 0) << "frames where the look and the player's fever differ, the first at "
                               << firstLookOffFever << " s";
  }
}

}  // namespace
}  // namespace testing_support
