#include "opponents_and_results/bots/bot_control.h"

#include <algorithm>

#include "foundation/ab_testing.h"
#include "foundation/math_utility.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/fever/fever_rules.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"

namespace spire {

BotControl::Kind BotControl::SelectedKind() {
  if (ABTesting::HasCohorts(ABCohort::BalanceBot)) return Kind::AIControlV2;
  if (FeverRules::IsInAB()) return Kind::AIControlV3;
  return Kind::AIControl;
}

int BotControl::LevelHandicap(int levelIndex, float maxHandicap) {
  float t = std::clamp((levelIndex - 1) / 14.0f, 0.0f, 1.0f);
  return MathUtility::RoundHalfToEven(maxHandicap - maxHandicap * t);
}

void BotControl::Awake() {
  Control::Awake();
  if (GetKind() != SelectedKind()) {
    // Removed before it does anything else; disabled too, since removal waits for the end of the frame.
    _kept = false;
    SetEnabled(false);
    engine::GameObject::Destroy(this);
    return;
  }
  if (GameManager* game = GameManager::Instance())
    _levelStarted = game->LevelStartEvent.Subscribe([this](int level) { OnLevelStarted(level); });
  // The player's lane of this bot's own level: the outgoing level's lanes are still in the scene until the
  // end of the frame that builds the next one, so a search of the scene would find them first.
  LevelEnvironment* environment = GetComponentInParent<LevelEnvironment>();
  _playerZone = environment ? environment->YourZone() : nullptr;
  AwakeKept();
}

void BotControl::OnLevelStarted(int) {
  _startTime = engine::Time::time;
  OnLevelStartedSpecific();
}

bool BotControl::CheckInput() {
  if (!_kept || !PassesGuards()) return false;
  return Decide();
}

// In this order; the obstacle in front is ignored in fever, the dangerous area never.
bool BotControl::PassesGuards() const {
  Knife* knife = CurrentKnife();
  if (!knife) return false;
  if (engine::Time::time < _startTime + _startDelay) return false;
  Zone* player = _playerZone.Get();
  Finish* playerFinish = player ? player->GetFinish() : nullptr;
  if (playerFinish && playerFinish->Entered()) return false;
  Zone* zone = GetZone();
  if (!LaneInFever() && knife->IsInFrontOfObstacle(zone ? zone->GetObstacles() : nullptr)) return false;
  if (knife->IsInFrontOfDangerousAreaObstacle()) return false;
  return true;
}

Knife* BotControl::CurrentKnife() const {
  Zone* zone = GetZone();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  return knives ? knives->Current() : nullptr;
}

Knife* BotControl::PlayerCurrentKnife() const {
  Zone* player = _playerZone.Get();
  Knives* knives = player ? player->GetKnives() : nullptr;
  return knives ? knives->Current() : nullptr;
}

Ball* BotControl::LaneBall() const {
  Zone* zone = GetZone();
  return zone ? zone->GetBall() : nullptr;
}

bool BotControl::LaneInFever() const {
  Zone* zone = GetZone();
  return zone && zone->InFeverMode();
}

bool BotControl::IsBallUsable(const Ball* ball) { return ball && !ball->IsDamaged(); }

}  // namespace spire
