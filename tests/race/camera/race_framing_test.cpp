// The race camera as the race scene builds it, played by the autoplayer for two levels in a row: through
// fever, a longer level and the bonus level, in window shapes from a narrow portrait to a wide landscape,
// the ball, the top knife and (once near) the finish stay in frame and below the interface's top band.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/run_setup.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "platform/camera/camera.h"
#include "platform/core/random.h"
#include "platform/core/run_options.h"
#include "platform/core/run_report.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "scenes/race_scene.h"
#include "scenes/scene_registry.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::Vector3;

struct Scenario {
  const char* name;
  const char* cohort;  // or none
  int levelIndex;  // zero-based, where the run starts
  bool bonus;      // the first level is the bonus level
  int levels;      // played in a row
};

struct WindowShape {
  int width;
  int height;
};

// How far below the finish the top knife is when the finish must be in view too.
constexpr float NearFinish = 6.0f;

class RaceFraming : public HeadlessScene,
                    public ::testing::WithParamInterface<std::tuple<Scenario, WindowShape>> {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
    engine::Settings::Reset();
    engine::RunReport::Reset();
    engine::Physics::Reset();
    engine::Random::InitState(7);
    engine::RunOptions::autoplay = true;
    engine::RunOptions::headless = true;
    spire::InstallFacilities(true);
  }
  void TearDown() override {
    HeadlessScene::TearDown();
    engine::RunOptions::autoplay = false;
    engine::RunOptions::headless = false;
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Settings::Reset();
  }

  // Boots as a run does: the cohorts come with the publisher's remote record, the boot scene loads the race.
  void Boot(const Scenario& scenario) {
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, scenario.levelIndex);
    if (scenario.bonus) engine::PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
    if (scenario.cohort) engine::Settings::Override(std::string("/publisher/remoteConfig/") + scenario.cohort, true);
    spire::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 60 && !spire::CameraFollower::Instance(); ++i) Step();
  }

  // Screen height (pixels, from the bottom) where the caption and the progress bar begin.
  static float TopBandBottom() {
    float bottom = static_cast<float>(engine::Screen::height);
    for (const char* path : {"HUDCanvas/LevelText", "HUDCanvas/Progress"})
      if (engine::GameObject* element = engine::UI::Find(path))
        bottom = std::min(bottom, element->GetComponent<engine::RectTransform>()->screenRect().y);
    return bottom;
  }
};

// Frames a subject spent out of the safe part of the screen, and where it was last seen out.
struct Exposure {
  int framesOut = 0;
  int longestRun = 0;
  int run = 0;
  Vector3 last;
  void Record(bool out, Vector3 screen) {
    if (!out) {
      run = 0;
      return;
    }
    ++framesOut;
    longestRun = std::max(longestRun, ++run);
    last = screen;
  }
};

TEST_P(RaceFraming, BallTopKnifeAndFinishStayInViewBelowTheInterface) {
  const Scenario& scenario = std::get<0>(GetParam());
  const WindowShape& shape = std::get<1>(GetParam());
  engine::Screen::width = shape.width;
  engine::Screen::height = shape.height;
  Boot(scenario);
  ASSERT_NE(spire::CameraFollower::Instance(), nullptr);
  ASSERT_NE(spire::CameraFollower::Instance()->GetCamera(), nullptr);
  // Looked up every frame: the autoplayer's visits to the meta screens build the race scene anew.
  spire::CameraFollower* follower = nullptr;
  engine::Camera* camera = nullptr;
  const float bandBottom = TopBandBottom();
  ASSERT_LT(bandBottom, shape.height * 0.95f) << "the caption and the progress bar are on screen";

  Exposure ball, topKnife, finish, stageBlock, stageKnife;
  int racingFrames = 0, feverFrames = 0, nearFinishFrames = 0, stageFrames = 0;
  // A screen point is out when it is behind the camera, off the sides or bottom, or under the top band.
  auto isOut = [&](Vector3 screen) {
    return screen.z <= camera->nearClipPlane || screen.x < 0.0f || screen.x > shape.width || screen.y < 0.0f ||
           screen.y > bandBottom;
  };
  for (int frame = 0; frame < scenario.levels * 60 * 120 && engine::RunReport::LevelCount() < scenario.levels; ++frame) {
    Step();
    follower = spire::CameraFollower::Instance();
    camera = follower ? follower->GetCamera() : nullptr;
    if (!camera) continue;
    spire::GameManager* game = spire::GameManager::Instance();
    spire::LevelCompleteDetector* detector = spire::LevelCompleteDetector::Instance();
    spire::LevelManager* levels = spire::LevelManager::Instance();
    spire::LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
    spire::Zone* yours = environment ? environment->YourZone() : nullptr;
    if (!game || !game->IsGameStarted() || !detector || detector->IsGameOver() || !yours) continue;
    // Past the finish the bonus stage is framed, the race's texts gone: the knife waiting and the block
    // it is about to crash, the lowest of the standing tower.
    if (spire::Finish* f = yours->GetFinish(); f && f->Entered()) {
      spire::EndGameZone* stage = f->GetEndGameZone();
      spire::EndGameBlocks* tower = stage ? stage->Blocks() : nullptr;
      std::vector<spire::EndGameBlock*> blocks = tower && tower->IsGenerated() ? tower->Blocks() : std::vector<spire::EndGameBlock*>{};
      spire::EndGameKnife* knife = stage && stage->Knives() ? stage->Knives()->Current() : nullptr;
      if (blocks.empty() || !knife || !follower->IsNearTarget()) continue;
      ++stageFrames;
      for (auto [subject, exposure] : {std::pair{&blocks.front()->transform(), &stageBlock}, std::pair{&knife->transform(), &stageKnife}}) {
        Vector3 p = camera->WorldToScreenPoint(subject->position());
        exposure->Record(p.z <= camera->nearClipPlane || p.x < 0.0f || p.x > shape.width || p.y < 0.0f || p.y > shape.height, p);
      }
      continue;
    }
    ++racingFrames;
    if (yours->InFeverMode()) ++feverFrames;
    if (spire::Ball* b = yours->GetBall()) {
      Vector3 p = camera->WorldToScreenPoint(b->transform().position());
      ball.Record(isOut(p), p);
    }
    spire::Knife* top = yours->GetKnives()->Top();
    if (top) {
      Vector3 p = camera->WorldToScreenPoint(top->transform().position());
      topKnife.Record(isOut(p), p);
    }
    if (spire::Finish* f = yours->GetFinish(); f && top) {
      const bool near = f->transform().position().y - top->transform().position().y < NearFinish;
      if (near) ++nearFinishFrames;
      Vector3 p = camera->WorldToScreenPoint(f->transform().position());
      finish.Record(near && isOut(p), p);
    }
  }
  ASSERT_EQ(engine::RunReport::LevelCount(), scenario.levels) << "the autoplayer finishes its levels";
  ASSERT_GT(racingFrames, 200);
  ASSERT_GT(nearFinishFrames, 0) << "the climb reaches the finish";
  if (!scenario.bonus) {
    EXPECT_GT(feverFrames, 60) << "fever was played";
  }
  auto report = [&](const char* what, const Exposure& e) {
    return std::string(what) + " out for " + std::to_string(e.framesOut) + " frames (longest " +
           std::to_string(e.longestRun) + "), last at (" + std::to_string(e.last.x) + ", " +
           std::to_string(e.last.y) + ") of " + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
           ", top band from y " + std::to_string(bandBottom);
  };
  EXPECT_EQ(ball.framesOut, 0) << report("ball", ball);
  EXPECT_EQ(topKnife.framesOut, 0) << report("top knife", topKnife);
  EXPECT_EQ(finish.framesOut, 0) << report("finish", finish);
  EXPECT_GT(stageFrames, 60) << "the won levels lead into their bonus stage";
  EXPECT_EQ(stageBlock.framesOut, 0) << report("stage block", stageBlock);
  EXPECT_EQ(stageKnife.framesOut, 0) << report("stage knife", stageKnife);
}

const Scenario Scenarios[] = {
    {"ClassicFever", nullptr, 4, false, 8},
    {"NewRulesFever", "ManyBombsFever", 20, false, 3},
    {"LongerLevel", "LongerLevels", 8, false, 6},
    {"BonusLevel", nullptr, 10, true, 3},
};
// From a phone narrower than 9:21 to a 16:9 landscape window.
const WindowShape Shapes[] = {{360, 960}, {411, 960}, {540, 960}, {720, 960}, {960, 540}};

std::string CaseName(const ::testing::TestParamInfo<RaceFraming::ParamType>& info) {
  const Scenario& scenario = std::get<0>(info.param);
  const WindowShape& shape = std::get<1>(info.param);
  return std::string(scenario.name) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RaceFraming, ::testing::Combine(::testing::ValuesIn(Scenarios), ::testing::ValuesIn(Shapes)),
                         CaseName);

}  // namespace
}  // namespace testing_support
