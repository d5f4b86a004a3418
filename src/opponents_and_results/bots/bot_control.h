#pragma once
// Base of the three bot controls: a bot plays only by answering CheckInput. This class holds what they
// share: the cohort choice of which one stays, the player's lane, the guards every answer passes first,
// and the level clock.
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "race/control/control.h"

namespace spire {

class Ball;
class Knife;
class Zone;

class BotControl : public Control {
 public:
  // The bot controls a bot lane can carry; the cohorts keep exactly one.
  enum class Kind { AIControl, AIControlV2, AIControlV3 };
  // BalanceBot first, then the new fever rules, else AIControl.
  static Kind SelectedKind();
  // round-half-even(H - H * clamp((levelIndex - 1) / 14, 0, 1)).
  static int LevelHandicap(int levelIndex, float maxHandicap);

  // The guards, then the control's own decision.
  bool CheckInput() final;
  // Handler of the game flow's LevelStartEvent.
  void OnLevelStarted(int level);

  float StartTime() const { return _startTime; }
  float StartDelay() const { return _startDelay; }
  // False once this control found its cohort condition unmet and removed itself.
  bool IsKept() const { return _kept; }
  // The player's lane of the level this bot races in.
  Zone* PlayerZone() const { return _playerZone.Get(); }

  // Base creation step, then the cohort check (removing the control), then the control's own creation.
  void Awake() final;

 protected:
  virtual Kind GetKind() const = 0;
  // The control's creation step once it is known to stay.
  virtual void AwakeKept() {}
  // The control's own answer once the guards have passed.
  virtual bool Decide() = 0;
  virtual void OnLevelStartedSpecific() {}

  // The lane's knife ready to be thrown, or none.
  Knife* CurrentKnife() const;
  Knife* PlayerCurrentKnife() const;
  Ball* LaneBall() const;
  bool LaneInFever() const;
  // None, or a ball that is damaged: no knife can escape from it.
  static bool IsBallUsable(const Ball* ball);

  float _startTime = 0.0f;
  float _startDelay = 0.0f;

 private:
  bool PassesGuards() const;

  engine::Ref<Zone> _playerZone;
  engine::Subscription _levelStarted;
  bool _kept = true;
};

}  // namespace spire
