#pragma once
// One participant's lane: wires its pole, knives, ball, control and finish together,
// relays their events under one name, and runs the damage and obstacle routines that undo knives.
#include <functional>
#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class Ball;
class BallSettings;
class Control;
class DangerousAreas;
class Finish;
class IFeverManager;
class Knife;
class Knives;
class Obstacles;
class Pole;

// Creates a ball object under `parent` at world `position` (the lane's ball template).
using BallTemplate = std::function<Ball*(engine::Transform* parent, engine::Vector3 position)>;

class Zone : public engine::Component {
 public:
  // References a level template sets before the lane awakes.
  struct Parts {
    bool isYours = false;
    bool isBonus = false;
    Control* control = nullptr;  // on an opponent lane the bot control on the same object replaces it
    Finish* finish = nullptr;
    BallTemplate ballTemplate;
    Ball* ball = nullptr;
    Knives* knives = nullptr;
    engine::GameObject* ground = nullptr;
    Pole* pole = nullptr;
    Obstacles* obstacles = nullptr;            // may be absent
    DangerousAreas* dangerousAreas = nullptr;  // may be absent
  };
  void Configure(const Parts& parts);

  // Local x of an opponent lane in the second camera layout.
  static constexpr float CameraV2OpponentX = -13.05f;

  bool IsYours() const { return _isYours; }
  bool IsBonus() const { return _isBonus; }
  Control* GetControl() const { return _control.Get(); }
  Finish* GetFinish() const { return _finish.Get(); }
  Ball* GetBall() const { return _ball.Get(); }
  Knives* GetKnives() const { return _knives.Get(); }
  engine::GameObject* GetGround() const { return _ground.Get(); }
  Pole* GetPole() const { return _pole.Get(); }
  Obstacles* GetObstacles() const { return _obstacles.Get(); }
  DangerousAreas* GetDangerousAreas() const { return _dangerousAreas.Get(); }
  IFeverManager* GetFeverManager() const { return _feverManagerOwner ? _feverManager : nullptr; }
  // A damage or obstacle routine is running and will undo knives: no throws, no pole cleanup or cascade.
  bool KnivesUndoIsInProcess() const { return _knivesUndoIsInProcess; }

  // Not a bonus lane and the new fever rules are on.
  bool ShouldUseNewFever() const;
  // New rules: the fever manager is in fever; classic rules: the ball is in its ball fever.
  bool InFeverMode() const;
  float GetFeverPercent() const;

  // Called by a knife of this lane when a non-initial throw starts its flight.
  void OnKnifeThrow();
  // The ball reports damage: raise BallDamagedEvent and run the damage routine.
  void OnBallDamaged();
  // A knife of this lane hit an obstacle or a dangerous area (of this lane's side).
  void OnObstacleHit();
  // Handler of the lane obstacles' no-fever hit: a bonus lane first pauses its control for the knife's
  // 1 s loading animation and shakes the camera; every lane then runs OnObstacleHit.
  void OnNoFeverKnifeHit();
  // Outside fever, tells the fever manager the lane did wrong (the gauge empties).
  void CheckFeverWrongAction();
  // Takes back the last thrown knives; the lowest one undone is the knife in hand afterwards.
  engine::Routine UndoKnives();
  // Replaces the ball by a new one from the ball template.
  void ChangeBall(std::shared_ptr<const BallSettings> settings, engine::Vector3 position);
  void OnFinishEnter(bool endGameCreated);

  engine::Event<> BallDamagedEvent;
  engine::Event<> BallChangedEvent;
  engine::Event<> BallPrepareForJumpEvent;
  engine::Event<> KnifeThrowEvent;
  engine::Event<> KnifeHitObstacleEvent;
  engine::Event<> FeverModeEnterEvent;
  engine::Event<> FeverModeExitEvent;

  void Awake() override;
  void Start() override;

 private:
  void InitFever();
  // The player's fever bar moves beside each new knife in hand.
  void FollowKnifeInHandWithFeverBar();
  void SubscribeToBall(Ball* ball, bool relayBallFever);
  bool IsConsideredInFever() const;
  engine::Routine DamageRoutine();
  engine::Routine ObstacleRoutine();

  bool _isYours = false;
  bool _isBonus = false;
  engine::Ref<Control> _control;
  engine::Ref<Finish> _finish;
  BallTemplate _ballTemplate;
  engine::Ref<Ball> _ball;
  engine::Ref<Knives> _knives;
  engine::Ref<engine::GameObject> _ground;
  engine::Ref<Pole> _pole;
  engine::Ref<Obstacles> _obstacles;
  engine::Ref<DangerousAreas> _dangerousAreas;
  IFeverManager* _feverManager = nullptr;
  engine::Ref<engine::Component> _feverManagerOwner;  // the component behind _feverManager
  bool _knivesUndoIsInProcess = false;
};

}  // namespace spire
