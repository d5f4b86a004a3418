#pragma once
// A coin riding the ring beside a ball (cohort EndGameCollectibles), in a group of three along the radius.
// It shows ShowDelay seconds after it is made, unless its ball is gone or damaged by then; collected, it
// flies to the wallet worth Value (not counted for the level), takes its group with it, and a new one
// takes its place beside the same ball.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
}

namespace spire {

class CollectibleHUDCollector;
class EndGameBall;
class EndGameBalls;

class EndGameCollectible : public engine::Component {
 public:
  static constexpr const char* LayerName = "EndGameCollectible";
  static constexpr float Value = 1.0f;
  static constexpr int CountInGroup = 3;
  static constexpr float ShowDelay = 2.0f;
  static constexpr float GroupRayLength = 2.0f;
  static constexpr float CentreRise = 0.1f;

  // Set by the collectible template before it starts.
  struct Parts {
    CollectibleHUDCollector* collectable = nullptr;
    engine::Collider* collider = nullptr;
  };
  void Configure(const Parts& parts);

  void Init(EndGameBalls* balls, EndGameBall* ballToFollow, bool beforeBall, int indentLevel);
  void Show(float delay);
  void Hide();
  void Collect();

  bool IsCollected() const { return _isCollected; }
  bool IsBeforeBall() const { return _isBeforeBall; }
  int IndentLevel() const { return _indentLevel; }
  float Radius() const;
  EndGameBall* BallToFollow() const { return _ballToFollow.Get(); }

  void Update() override;

 private:
  engine::Routine ShowLater(float delay);
  void Place();

  engine::Ref<CollectibleHUDCollector> _collectable;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<EndGameBalls> _balls;
  engine::Ref<EndGameBall> _ballToFollow;
  engine::Vector3 _centerPosition;
  float _currentAngle = 0.0f;
  float _defaultScale = 1.0f;
  int _indentLevel = 0;
  bool _isBeforeBall = false;
  bool _isCollected = false;
};

}  // namespace spire
