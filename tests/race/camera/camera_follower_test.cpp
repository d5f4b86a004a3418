// The race camera rig on a real level: placements before and during the race, the classic fever
// pull-back, the new-rules fever widening, the height held during an undo and the bonus-stage hand-off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/ab_cohort.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/fever/fever_manager.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/camera/shakeable_transform.h"
#include "race/lane/zone.h"
#include "support/race_fixture.h"
#include "templates/level_template.h"

namespace testing_support {
namespace {

using engine::Vector3;
using spire::ABCohort;
using spire::CameraFollower;

// Vertical view the rig starts with. The fever tests expect their widening on top of it, and half
// of it, 30 degrees, is the angle in the pull-back formula.
constexpr float Fov = 60.0f;

// Race content of one tall single-lane level, in a temporary assets folder that shares the game's balls,
// knives and acceleration curves, so the camera is tested on a real lane whatever the level list holds.
spire::LevelDataProvider::Content OneLevelContent() {
  namespace fs = std::filesystem;
  const fs::path assets = SPIRE_ASSETS_DIR;
  // One folder per process: ctest runs each test in its own process, side by side.
  std::string pattern = (fs::temp_directory_path() / "spire_camera_assets_XXXXXX").string();
  // mkdtemp writes the unique name into the pattern itself, which is why the pattern is a
  // non-const string.
  const fs::path dir = mkdtemp(pattern.data());
  fs::create_directories(dir / "levels");
  fs::copy(assets / "knives", dir / "knives", fs::copy_options::recursive);
  fs::copy_file(assets / "balls.json", dir / "balls.json");
  fs::copy_file(assets / "levels" / "acceleration.json", dir / "levels" / "acceleration.json");
  // The finish at 55 is far above the knives' start at 1.5, which leaves room to climb. The
  // temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "levels" / "tall.json") << R"({"environment": "abstract", "lanes": [{
      "isYours": true, "position": [0, 0, 0], "groundHeight": 0, "poleHeight": 60,
      "firstKnifePoint": [0, 1.5, -4.2], "ballPosition": [0, 4, -1.4], "finishHeight": 55,
      "ball": "beach", "knife": "race_knife", "acceleration": "tutorial"}]})";
  // Every entry names the same level, so whichever list a cohort selects, the lane is the same.
  // Two entries make both index 0 and index 1 valid.
  std::ofstream(dir / "levels" / "levels.json") << R"({"tutorialLevelsCount": 0,
      "levels": ["tall.json", "tall.json"], "longerLevels": ["tall.json", "tall.json"],
      "bonusLevel": "tall.json", "longerBonusLevel": "tall.json", "tutorialLevel0": "tall.json"})";
  // Everything has to be read into the content here, because the folder is deleted before the
  // function returns.
  spire::LevelDataProvider::Content content = spire::ReadRaceContent(dir.string());
  fs::remove_all(dir);
  return content;
}

// Puts a camera rig on a launched race. The follower works out its target from the knife in the
// player's hand plus an offset, so the tests move the game or the ball and then compare offset,
// target and view.
class CameraFollowerTest : public FlowScene {
 protected:
  // The level index and the cohorts are stored before Launch, so that the race starts with them.
  // Index 1 is the default because the first level has a case of its own in the hold tutorial
  // test.
  void LaunchRace(int cohorts = 0, int levelIndex = 1) {
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, levelIndex);
    SetCohorts(cohorts);
    if (cohorts & static_cast<int>(ABCohort::ManyBombsFever))
      extraServices = [] { engine::GameObject::Create("FeverManager")->AddComponent<spire::FeverManager>(); };
    Launch(OneLevelContent());
    engine::InstantiateScope scope;
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", &rig->transform());
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = Fov;
    CameraFollower::Parts parts;
    parts.camera = camera;
    parts.shakeableTransform = cameraObject->AddComponent<spire::ShakeableTransform>();
    // The vectors are start offset, start rotation, race offset and race rotation, in that order.
    // The two placements have different values throughout, so a test can tell which one is in use.
    parts.onePole = {{-25.0f, 3.5f, 1.6f}, {8.0f, 90.0f, 0.0f}, {-21.0f, 1.0f, 1.6f}, {3.0f, 90.0f, 0.0f}, 0.25f, 0.4f};
    parts.cameraV2 = {{-36.0f, 4.0f, -17.0f}, {8.0f, 53.0f, 0.0f}, {-34.0f, 2.5f, -16.0f}, {3.0f, 52.0f, 0.0f}, 0.25f, 0.4f};
    follower = rig->AddComponent<CameraFollower>();
    follower->Configure(parts);
  }
  spire::Zone* Yours() const { return levels->CurrentLevelEnvironment()->YourZone(); }
  spire::Knife* InHand() const { return Yours()->GetKnives()->Current(); }
  // The start placement is set before the tap, since the tap is what switches to the race
  // placement. ASSERT needs a function returning void, and on failure it leaves only this helper,
  // not the test that called it.
  void StartRace() {
    follower->SetInitalTransform();
    TapToStart();
    ASSERT_TRUE(game->IsGameStarted());
  }
  static bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return (a - b).magnitude() < eps; }

  engine::Camera* camera = nullptr;
  CameraFollower* follower = nullptr;
};

TEST_F(CameraFollowerTest, StartPlacementBeforeTheRaceThenTheRacePlacement) {
  LaunchRace();
  Step();
  follower->SetInitalTransform();
  ASSERT_NE(InHand(), nullptr);
  EXPECT_TRUE(Near(*follower->Offset(), follower->Settings().startOffset));
  EXPECT_TRUE(Near(follower->TargetRotation(), follower->Settings().startRotation));
  // The initial placement puts the rig on its target at once, without easing, so no step is needed
  // before this check.
  EXPECT_TRUE(Near(follower->transform().position(), InHand()->transform().position() + follower->Settings().startOffset));
  EXPECT_TRUE(follower->IsNearTarget());
  // The tap changes the target offset and rotation immediately, but the rig itself eases there,
  // hence the three seconds before its own position is checked.
  TapToStart();
  EXPECT_TRUE(Near(*follower->Offset(), follower->Settings().offset));
  EXPECT_TRUE(Near(follower->TargetRotation(), follower->Settings().rotation));
  StepSeconds(3.0f);
  EXPECT_TRUE(follower->IsNearTarget());
  EXPECT_NEAR(follower->transform().eulerAngles().x, follower->Settings().rotation.x, 0.05f);
}

TEST_F(CameraFollowerTest, CohortCameraV2UsesItsOwnPlacement) {
  LaunchRace(static_cast<int>(ABCohort::CameraV2));
  Step();
  // This is the start offset of the second placement, since the race has not begun.
  EXPECT_TRUE(Near(*follower->Offset(), Vector3(-36.0f, 4.0f, -17.0f)));
}

TEST_F(CameraFollowerTest, ClassicFeverPullsBackWithTheBallsHeightAboveTheKnife) {
  LaunchRace();
  StartRace();
  spire::Ball* ball = Yours()->GetBall();
  ASSERT_NE(ball, nullptr);
  // Puts the ball in classic fever directly instead of playing up to it. The force is only there
  // to be passed in and is not checked.
  ball->OnFeverModeStart();
  float force = 0.0f;
  ball->UpdateFeverMode(force, false, false);
  ASSERT_TRUE(Yours()->InFeverMode());
  const Vector3 base = follower->Settings().offset;
  // No step runs inside the loop below, so the camera does not turn and one reading of its
  // direction serves every case.
  const Vector3 forward = camera->transform().forward();
  struct Case {
    float ballAboveKnife;
    float gap;
    float fovIncrease;
  };
  // The gap is half the ball's height above the knife, at most 10: 20 gives 10, 5 gives 2.5, and
  // 60 is capped at 10. The widening is the height itself, also at most 10, so 5 gives 5 degrees.
  for (Case c : {Case{20.0f, 10.0f, 10.0f}, Case{5.0f, 2.5f, 5.0f}, Case{60.0f, 10.0f, 10.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    ball->transform().SetPosition(InHand()->transform().position() + Vector3(0.0f, c.ballAboveKnife, 0.0f));
    Vector3 offset = *follower->Offset();
    // The rig rises by the gap and backs off along the view by 0.3 * gap / tan(30 degrees). A gap
    // of 10 gives 3 / 0.577, about 5.2 units.
    Vector3 expected = base + Vector3(0.0f, c.gap, 0.0f) - forward * (0.3f * c.gap / std::tan(30.0f * engine::Mathf::Deg2Rad));
    EXPECT_TRUE(Near(offset, expected)) << "ball " << c.ballAboveKnife << " above";
    EXPECT_FLOAT_EQ(follower->DesiredFOV(), Fov + c.fovIncrease) << "ball " << c.ballAboveKnife << " above";
  }
  // At a 20-unit gap: 10 units higher, and the view eases towards 70 degrees by 30 % a frame.
  ball->transform().SetPosition(InHand()->transform().position() + Vector3(0.0f, 20.0f, 0.0f));
  // Backing off along the view has a vertical part too: a camera that looks down has a negative
  // forward.y, so it ends up a little more than 10 units higher.
  EXPECT_NEAR(follower->Offset()->y - base.y, 10.0f - forward.y * 0.3f * 10.0f / std::tan(30.0f * engine::Mathf::Deg2Rad), 1e-3f);
  Step();
  EXPECT_GT(camera->fieldOfView, Fov);
}

TEST_F(CameraFollowerTest, NewRulesWidenTheViewInFeverWithoutPullingBack) {
  LaunchRace(static_cast<int>(ABCohort::ManyBombsFever));
  StartRace();
  auto* fever = spire::FeverManager::Instance();
  ASSERT_NE(fever, nullptr);
  // Ten correct actions are enough to fill the real gauge and start the fever.
  for (int i = 0; i < 10; ++i) fever->OnCorrectAction();
  ASSERT_TRUE(Yours()->InFeverMode());
  EXPECT_TRUE(Near(*follower->Offset(), follower->Settings().offset));
  Step();
  // The new rules ease more slowly than the classic ones: 60 + 10 * 0.05 = 60.5 after the first
  // frame.
  EXPECT_NEAR(camera->fieldOfView, Fov + 10.0f * 0.05f, 1e-3f) << "5 % of the difference per frame";
  Step(200);  // 3.3 s of the 4 s fever
  // After 201 frames the remaining difference is 10 * 0.95^201, about 0.0003, well inside the
  // tolerance.
  EXPECT_NEAR(camera->fieldOfView, Fov + 10.0f, 0.01f);
  fever->OnWrongAction();
  Step(200);
  EXPECT_NEAR(camera->fieldOfView, Fov, 0.01f);
}

TEST_F(CameraFollowerTest, UndoHoldsTheHeightOfTheLastKnifeStanding) {
  LaunchRace();
  StartRace();
  // Holding the pointer for a second throws a row of knives, so the undo has something to take
  // back.
  engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
  StepSeconds(1.0f);
  engine::Input::FeedPointerButton(0, false, {270.0f, 480.0f});
  Step(3);
  spire::Knives* knives = Yours()->GetKnives();
  ASSERT_GT(knives->AllKnivesCount(), 3);
  // Read before the obstacle is hit, because the undo changes the knives.
  const float standing = knives->LastUsed()->transform().position().y;
  // Without a ball no fever of the ball can spare the lane its undo.
  engine::GameObject::Destroy(&Yours()->GetBall()->gameObject());
  Step();
  Yours()->OnObstacleHit();
  Step();
  ASSERT_TRUE(Yours()->KnivesUndoIsInProcess());
  ASSERT_NE(InHand(), nullptr);
  // The knife in hand must be above the standing one here, or the next check could not tell which
  // of the two the camera follows.
  EXPECT_GT(InHand()->transform().position().y, standing);
  EXPECT_FLOAT_EQ(follower->TargetPosition()->y, standing);
  Step();
  // The held height is only the target; the race offset is still added on top, 1 unit with this
  // placement.
  EXPECT_NEAR(follower->MoveToPosition().y, standing + follower->Settings().offset.y, 1e-4f);
}

TEST_F(CameraFollowerTest, HoldTutorialStopsFollowingDepthOnTheFirstLevelOnly) {
  struct Case {
    int cohorts;
    int levelIndex;
    bool followsZ;
  };
  const int holdTutorial = static_cast<int>(ABCohort::HoldTutorial);
  // Depth following stops only when the cohort and level index 0 come together; the other two
  // cases each lack one of them.
  for (Case c : {Case{holdTutorial, 0, false}, Case{holdTutorial, 1, true}, Case{0, 0, true}}) {
    LaunchRace(c.cohorts, c.levelIndex);
    StartRace();
    EXPECT_TRUE(follower->FollowsZ()) << "cleared only 0.1 s later";
    // 0.15 s is just past the 0.1 s delay, so the flag has been cleared if it is going to be.
    StepSeconds(0.15f);
    EXPECT_EQ(follower->FollowsZ(), c.followsZ) << "cohorts " << c.cohorts << " level " << c.levelIndex;
    if (!c.followsZ) {
      EXPECT_FLOAT_EQ(follower->GetFollowPosition()->z, 0.0f);
    }
  }
}

// The smoothing carries its own angles from frame to frame; a turn from outside is where it goes on from.
TEST_F(CameraFollowerTest, ARigTurnedFromOutsideIsSmoothedOnFromWhereItWasTurned) {
  LaunchRace();
  StartRace();
  StepSeconds(3.0f);
  const Vector3 settled = follower->transform().eulerAngles();
  EXPECT_NEAR(settled.y, follower->Settings().rotation.y, 0.1f);
  // Turns the rig 40 degrees away without telling the follower, as other code might do.
  follower->transform().SetEulerAngles({settled.x, settled.y + 40.0f, 0.0f});
  Step();
  const float turned = follower->transform().eulerAngles().y;
  // If the smoothing went on from its own remembered angles, the rig would snap back close to the
  // settled angle in this one frame and miss this bound.
  EXPECT_GT(turned, settled.y + 30.0f) << "one frame only starts the way back";
  EXPECT_LT(turned, settled.y + 40.0f);
  StepSeconds(3.0f);
  EXPECT_NEAR(follower->transform().eulerAngles().y, settled.y, 0.1f);
}

TEST_F(CameraFollowerTest, BonusStageHandOffAfterItsDelayAndFollowingAgain) {
  LaunchRace();
  StartRace();
  engine::GameObject* point = engine::GameObject::Create("EndGameCameraPoint");
  point->transform().SetPosition({-40.0f, 30.0f, 5.0f});
  point->transform().SetEulerAngles({20.0f, 45.0f, 0.0f});
  follower->StopFollowingAndGoTo(&point->transform(), 0.5f);
  // 0.4 s is still inside the 0.5 s delay, and 0.2 s more is past it, so the two checks enclose
  // the moment of the hand-off.
  StepSeconds(0.4f);
  EXPECT_TRUE(follower->ShouldFollow());
  StepSeconds(0.2f);
  EXPECT_FALSE(follower->ShouldFollow());
  // The target moves to the point at once, while the rig eases there, so its own position is
  // checked only three seconds later.
  EXPECT_TRUE(Near(follower->MoveToPosition(), point->transform().position()));
  StepSeconds(3.0f);
  EXPECT_TRUE(Near(follower->transform().position(), point->transform().position(), 0.01f));
  EXPECT_NEAR(follower->transform().eulerAngles().y, 45.0f, 0.1f);
  follower->StartFollowAgain();
  EXPECT_TRUE(follower->ShouldFollow());
  // Following resumes with the race rotation, not the start rotation, because the race is already
  // under way.
  EXPECT_TRUE(Near(follower->TargetRotation(), follower->Settings().rotation));
}

}  // namespace
}  // namespace testing_support
