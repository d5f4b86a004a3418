#pragma once
// The ring of balls circling the first-generation tower. One slot is the player's: its ball stays hidden
// until the player's own ball has jumped into it. The ring's speed follows the next of its rotation
// patterns (stored under "LastRotationPatternIndex", so every stage takes the following one).
#include <functional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/animation_curve.h"

namespace spire {

class EndGameBall;
class EndGameCollectible;
class Zone;

struct RotationPattern {
  engine::AnimationCurve speedCurve;  // degrees per second over the pattern's time
  float speedMultiplier = 1.0f;
  float timeMultiplier = 1.0f;
  float repeatPeriod = 0.0f;          // seconds the last speed holds before the curve starts again
};

class EndGameBalls : public engine::Component {
 public:
  static constexpr const char* LastRotationPatternIndexKey = "LastRotationPatternIndex";
  static constexpr float PlayerJumpDelay = 0.75f;
  static constexpr float StopDuration = 0.75f;
  static constexpr float GapProbability = 1.0f / 3.0f;
  static constexpr float MinGap = 40.0f;
  static constexpr float MaxGap = 60.0f;

  static constexpr float CollectibleGroupProbability = 0.3f;
  static constexpr int MaxCollectibleGroups = 3;

  using BallTemplate = std::function<EndGameBall*(engine::Transform* parent)>;
  using CollectibleTemplate = std::function<EndGameCollectible*(engine::Transform* parent)>;

  // Set by the stage template before the ring starts.
  struct Parts {
    BallTemplate ballTemplate;
    engine::Transform* centerPoint = nullptr;
    float nearBallsDeltaAngle = 30.0f;
    float radius = 3.0f;
    std::vector<RotationPattern> rotationPatterns;
    CollectibleTemplate collectibleTemplate;  // used under cohort EndGameCollectibles
  };
  void Configure(const Parts& parts);

  // Builds `count` balls around the tower; once the player's ball of `yourZone` has landed in its slot,
  // `callback` runs (at once when the lane has no ball).
  void Generate(int count, Zone* yourZone, std::function<void()> callback);
  void StopBalls();
  // One collectible beside `ball` at `indentLevel` (0..2 inwards from the ring).
  void CreateCollectibleFor(EndGameBall* ball, bool beforeBall, int indentLevel);
  // Whether the ball at `index` gets a group here: always the first chance after the first ball while
  // none exists, else by chance while fewer than MaxCollectibleGroups exist.
  bool ShouldCreateCollectible(int index) const;
  int CreatedCollectibleGroupsCount() const { return _createdCollectibleGroupsCount; }
  // The ring's angles: gaps of MinGap..MaxGap with GapProbability, dropped where the ring would close.
  std::vector<float> RingAngles(int count) const;

  engine::Vector3 CenterPoint() const;
  float Radius() const { return _radius; }
  float NearBallsDeltaAngle() const { return _nearBallsDeltaAngle; }
  float RotationSpeed() const { return _rotationSpeed; }
  float AnimationMultiplier() const { return _animationMultiplier; }
  float RollingSpeed() const { return _rotationSpeed / -0.15f; }
  const std::vector<engine::Ref<EndGameBall>>& Balls() const { return _balls; }
  int SelectedPatternIndex() const { return _patternIndex; }

 private:
  engine::Routine RunPattern();
  void CreateCollectibleGroup(EndGameBall* ball, bool beforeBall);
  engine::Routine JumpIn(engine::Ref<Zone> yourZone, size_t slot, std::function<void()> callback);

  BallTemplate _ballTemplate;
  engine::Ref<engine::GameObject> _centerPoint;
  float _nearBallsDeltaAngle = 30.0f;
  float _radius = 3.0f;
  std::vector<RotationPattern> _rotationPatterns;
  CollectibleTemplate _collectibleTemplate;
  int _createdCollectibleGroupsCount = 0;
  std::vector<engine::Ref<EndGameBall>> _balls;
  engine::Ref<EndGameBall> _yourBallPlaceHolder;
  int _patternIndex = -1;
  float _rotationSpeed = 0.0f;
  float _animationMultiplier = 1.0f;
};

}  // namespace spire
