#pragma once
// The vertical post of a lane: lists the knives that entered it, counts the hits of the current climb
// and the lane's score, runs the classic fever cascade on near-miss landings, thins out the physics of
// buried knives and draws progress marks on the player's pole.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class Ball;
class Knife;
class NearMissDetector;
class Zone;

// Creates a progress mark showing `text` under `parent` at a world pose (the pole's mark template).
using ProgressMarkTemplate =
    std::function<engine::GameObject*(engine::Transform* parent, engine::Vector3 position, const std::string& text)>;

class Pole : public engine::Component {
 public:
  // Cap of the cascade used by the jump bonus and the throw period.
  static constexpr int MaxFeverCount = 2;
  static constexpr float CleanupDelay = 0.1f;
  static constexpr float ColorDuration = 0.5f;

  struct Parts {
    NearMissDetector* nearMissDetector = nullptr;  // may be absent
    ProgressMarkTemplate progressMarkTemplate;     // may be empty: no marks
    bool addMarkers = true;
  };
  // Set by the lane template before the pole awakes.
  void Configure(const Parts& parts);

  engine::Event<> StartFeverModeEvent;                  // a near miss extended the cascade
  engine::Event<int> CurrentHitsCountResetOnJumpEvent;  // hits of the climb, just before they reset

  void RemoveKnife(Knife* knife);
  // The ball prepares a jump from a knife: extend the cascade on a near miss, else cash it in.
  void CheckFeverCascade();
  bool IsNearMissss() const;
  // Tweens the pole's colour (environment themes).
  void SetColor(engine::Color color);

  int CurrentHitsCount() const { return _currentHitsCount; }
  int FeverCount() const { return _feverCount; }
  void SetFeverCount(int count) { _feverCount = count; }
  int Score() const { return _score; }
  int ThrownKnivesCount() const { return static_cast<int>(_thrownKnives.size()); }
  const std::vector<engine::Ref<Knife>>& ThrownKnives() const { return _thrownKnives; }
  int FeverModeHitsCount() const;
  // 0..1: how full the lane's fever is, for the knife effects.
  float FeverProgress() const;
  Zone* GetZone() const { return _zone.Get(); }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void SubscribeToBall(Ball* ball);
  void OnBallPrepareForJump();
  void OnBallChanged();
  void DrawProgressMarks();
  void ApplyTiling();
  bool IsGameOver() const;
  engine::Routine ColorNextKnife();
  engine::Routine Cleanup();

  engine::Ref<Zone> _zone;
  engine::Ref<NearMissDetector> _nearMissDetector;
  ProgressMarkTemplate _progressMarkTemplate;
  bool _addMarkers = true;
  int _currentHitsCount = 0;
  int _feverCount = 0;
  int _score = 0;
  int _index = 0;
  std::vector<engine::Ref<Knife>> _thrownKnives;
  uint64_t _ballSubscription = 0;
  engine::Ref<Ball> _subscribedBall;
  engine::Subscription _ballChangedSubscription;
  engine::Subscription _obstacleHitSubscription;
};

}  // namespace spire
