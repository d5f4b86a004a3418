#pragma once
// The flow of one race: start on the first touch, hand-off to the result panels, replay and next level,
// and a slow-motion effect.
#include <functional>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class LevelManager;
class UIController;
class Water;

class GameManager : public Singleton<GameManager> {
 public:
  // The physics step at time scale 1; slow motion shrinks it with the time scale.
  static constexpr float BasePhysicsStep = 0.02f;

  void SetWater(Water* water);
  Water* GetWater() const { return _water.Get(); }
  // A race is running.
  bool IsGameStarted() const { return _isGameStarted; }
  // The first-touch check runs every frame while this is set (cleared once the touch is taken).
  bool IsWaitingForFirstTouch() const { return _firstTouchCheckEnabled; }

  // Tweens the time scale (and the physics step with it) over real time, then calls `callback`.
  void StartSlowMotion(float targetScale, float slowDownDuration, std::function<void()> callback);
  void StopSlowMotion(float speedUpDuration);
  // A quarter-speed moment of 1.75 s real time; optionally shows the damage screen.
  void DoSlowMotionEffect(bool useDamageScreen);
  // At the end of this frame, shows the level number (or "bonus") on the level caption.
  void UpdateLevelNumber();
  // Starts the race (on the first touch).
  void StartGame();

  engine::Event<int> LevelStartEvent;
  engine::Event<int> LevelCompletedEvent;
  engine::Event<int> LevelFailEvent;
  engine::Event<int> LevelRestartEvent;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnGameStart();
  void OnLevelUp(int nextLevelIndex);
  void OnGameOver();
  void OnReplay();
  void OnLoadNextLevel();
  bool IsFirstTouchAllowed() const;
  void ShowMatchmakingWhenNotDue();
  int CurrentLevelIndex() const;
  // One entry of the run report per decided race, written when the level is left so that coins still
  // flying at the decision count.
  void StartRunRecord();
  void DecideRunRecord(const char* result);
  void LeaveLevel();
  void WriteRunRecord();
  void OnDestroySpecific() override;
  engine::Routine LevelNumberRefresh();
  engine::Routine TweenTimeScale(float targetScale, float duration, std::function<void()> callback);
  engine::Routine SlowMotionEffect(bool useDamageScreen);

  engine::Ref<Water> _water;
  engine::Ref<UIController> _uiController;
  engine::Ref<LevelManager> _levelManager;
  bool _isGameStarted = false;
  bool _firstTouchCheckEnabled = true;
  bool _isGameStartedOnce = false;  // the matchmaking panel's hide is subscribed once per scene
  float _raceStartTime = 0.0f;
  int _knivesThrown = 0;
  float _coinsAtStart = 0.0f;  // wallet balance at the race start, for the run report
  const char* _decidedResult = nullptr;  // "won" or "lost" once decided, until the row is written
  float _decidedDuration = 0.0f;
  int _decidedLevel = 0;
  engine::Subscription _knifeThrowSubscription;
  engine::RoutineHandle _timeScaleTween;
  engine::RoutineHandle _slowMotionEffect;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace spire
