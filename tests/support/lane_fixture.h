#pragma once
// A headless race lane built in code: ground, pole, finish, knife set, ball and a control whose input the
// test holds and releases. Knives and balls come from the game's own templates.
#include <memory>

#include "headless_scene.h"
#include "platform/scene/object.h"
#include "race/ball/ball_settings.h"
#include "race/control/control.h"
#include "race/pole/pole.h"
#include "templates/hazard_description.h"

namespace engine {
class GameObject;
}

namespace spire {
class Ball;
class Finish;
class GameManager;
class Knife;
class Knives;
class NearMissDetector;
class Zone;
}  // namespace spire

namespace testing_support {

// A lane control driven by the test: the input is held while `held` is set.
class HeldControl : public spire::Control {
 public:
  bool held = false;
  bool CheckInput() override { return held && Control::CheckInput(); }
};

struct LaneOptions {
  bool isYours = true;
  bool isBonus = false;
  float x = 0.0f;              // lane position along x
  float firstKnifeHeight = 1.5f;
  float finishHeight = 10.5f;
  float ballHeight = 4.0f;      // where the ball starts
  bool withBall = true;
  bool soft = true;
  float jumpForce = 12.0f;
  float additionalGravity = 600.0f;
  int feverModeHits = 4;
  float idleRotationSpeed = 0.0f;  // degrees a second of the knife waiting in hand
  spire::ProgressMarkTemplate progressMarks;  // empty: no marks
  bool targets = false;                       // aiming targets on the player's lane
  // Constant throw period for the whole hold, unless a curve is given.
  std::shared_ptr<const spire::ControlAccelerationSettings> acceleration;
  // Hazards built by the game's own template (heights in the lane's frame).
  std::vector<spire::ObstacleDescription> obstacles;
  std::vector<spire::DangerousAreaDescription> hazards;
};

struct Lane {
  spire::Zone* zone = nullptr;
  spire::Pole* pole = nullptr;
  spire::Knives* knives = nullptr;
  spire::Ball* ball = nullptr;
  HeldControl* control = nullptr;
  spire::Finish* finish = nullptr;
  spire::NearMissDetector* nearMiss = nullptr;
  engine::GameObject* ground = nullptr;
};

class LaneScene : public HeadlessScene {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Cohort mask; set before building lanes.
  void SetCohorts(int mask);
  // Builds a lane; its components wake at once and start on the next frame.
  Lane BuildLane(const LaneOptions& options = {});
  // Raises the race start the controls wait for.
  void StartRace();
  // Throws the lane's knife in hand and lets it fly for six frames; the knife, held weakly (one that
  // crashes is freed on the way).
  engine::Ref<spire::Knife> ThrowAndFly(Lane& lane);
  // The z the lane's pole stands at.
  static constexpr float PoleZ = 0.0f;
  static std::shared_ptr<const spire::BallSettings> MakeBallSettings(const LaneOptions& options);
  static std::shared_ptr<const spire::ControlAccelerationSettings> ConstantPeriod(float seconds);

  spire::GameManager* game = nullptr;
};

}  // namespace testing_support
