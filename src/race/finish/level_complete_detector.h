#pragma once
// Decides a race at the top of the lanes: records when the player's and the first opponent's finish
// were entered, reports each lane's climbing progress, and raises completion or failure once.
#include <optional>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "race/finish/level_win_type.h"

namespace spire {

class LevelEnvironment;
class Zone;

class LevelCompleteDetector : public Singleton<LevelCompleteDetector> {
 public:
  // Re-arms the detector for a newly loaded level.
  void Init(LevelEnvironment* environment);
  // 0 at the ground, 1 once the lane's finish is entered; not clamped in between.
  float GetZoneProgress(Zone* zone) const;
  void OnFinishEntered(bool endGameCreated);
  void OnWin(LevelWinType type);
  void OnLose();

  bool IsGameOver() const { return _isGameOver; }
  bool IsOpponentEnteredFinishFirst() const;
  bool IsPlayerEnteredFinishFirst() const;

  engine::Event<float> LevelPlayerProgressUpdateEvent;
  engine::Event<float> LevelBotProgressUpdateEvent;
  engine::Event<> LevelCompletedEvent;
  engine::Event<> LevelFailedEvent;

  void Update() override;

  // Real seconds from the end of the knife stock to the chest-lost offer.
  static constexpr float ChestLostPopupDelay = 1.0f;

 private:
  void FollowEndGame();
  void OnEndGameKnivesEnd();
  engine::Routine ShowChestLostLater();

  engine::Ref<Zone> _yourZone;
  engine::Ref<Zone> _firstBotZone;
  std::optional<float> _playerEnterFinishTime;
  std::optional<float> _opponentEnterFinishTime;
  bool _isGameOver = false;
  engine::Subscription _playerFinish;
  engine::Subscription _opponentFinish;
  engine::Subscription _endGameBlocksEnd;
  engine::Subscription _endGameKnivesEnd;
};

}  // namespace spire
