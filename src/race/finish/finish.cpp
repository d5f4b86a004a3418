/*
 * Detects the knife that ends a lane and runs what follows: coins, confetti, sound and an optional
 * bonus stage. A trigger touch waits out the physics step, passes Accepts a second time and
 * reaches OnEntered, which settles the rewards and calls CreateEndGame before it raises
 * EnterEvent. The race order comes from LevelCompleteDetector, which itself listens to that event.
 * A built stage is started by a timed routine that turns the fever gauge off, generates the stage
 * and removes the opponent's ball and knife.
 */
#include "race/finish/finish.h"

#include "foundation/ab_testing.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/feedback/sounds_manager.h"
#include "meta/upgrades/knives_count.h"
#include "opponents_and_results/end_game/end_game_variant.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "race/fever/fever_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
// Without a detector both order checks are false, and the player's lane is then treated as
// leading.
bool OpponentEnteredFirst() {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  return detector && detector->IsOpponentEnteredFinishFirst();
}
bool PlayerEnteredFirst() {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  return detector && detector->IsPlayerEnteredFinishFirst();
}
bool PaysFinishCoins() {
  return ABTesting::HasCohorts(ABCohort::ContentRestructuring) || ABTesting::HasCohorts(ABCohort::NewEndGame) ||
         ABTesting::HasCohorts(ABCohort::ManyBombsEndGame);
}
}  // namespace

void Finish::Configure(const Parts& parts) {
  _confetti.assign(parts.confetti.begin(), parts.confetti.end());
  _coinTemplate = parts.coinTemplate;
  _endGameZoneTemplate = parts.endGameZoneTemplate;
  _endGameZonePoint = parts.endGameZonePoint ? &parts.endGameZonePoint->gameObject() : nullptr;
  _endGameZoneV2Template = parts.endGameZoneV2Template;
  _endGameZoneV2Point = parts.endGameZoneV2Point ? &parts.endGameZoneV2Point->gameObject() : nullptr;
  _endGameZoneV3Template = parts.endGameZoneV3Template;
  _endGameZoneV3Point = parts.endGameZoneV3Point ? &parts.endGameZoneV3Point->gameObject() : nullptr;
}

// Under ContentRestructuring only every other tournament level has one: those after an odd number of results.
bool Finish::HasEndGame() const {
  if (!_endGameZoneTemplate) return false;
  if (ABTesting::HasCohorts(ABCohort::ContentRestructuring)) return TournamentData::GetResults().size() % 2 == 1;
  return true;
}

void Finish::Awake() { _zone = GetComponentInParent<Zone>(); }

void Finish::Start() {
  if (CameraFollower* camera = CameraFollower::Instance()) camera->StartFollowAgain();
}

bool Finish::Accepts(Knife* knife) const {
  Zone* zone = _zone.Get();
  // Knife and lane must belong to the same side. A bonus lane needs no ball; any other lane needs
  // one that is present and undamaged.
  if (_entered || !knife || !zone || knife->IsYours() != zone->IsYours()) return false;
  Ball* ball = zone->GetBall();
  return zone->IsBonus() || (ball && !ball->IsDamaged());
}

void Finish::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  if (Accepts(knife)) StartCoroutine(EnterAfterPhysicsStep(knife));
}

engine::Routine Finish::EnterAfterPhysicsStep(engine::Ref<Knife> knife) {
  co_await engine::WaitForFixedUpdate{};
  // The state is checked again: during the wait the ball may have broken, the knife may be gone,
  // or another knife may have set _entered.
  if (Knife* k = knife.Get(); Accepts(k)) OnEntered(*k);
}

// The player's own entry time is stored only when the detector hears EnterEvent, so every decision
// here sees an opponent entry of this very frame as first.
void Finish::OnEntered(Knife& knife) {
  // Set before anything else, so a second knife waiting from the same step is refused and
  // listeners that read Entered see the finish as taken.
  _entered = true;
  Zone* zone = _zone.Get();
  const bool yours = zone && zone->IsYours();
  if (yours && !OpponentEnteredFirst() && PaysFinishCoins()) {
    // 10 coins of 5 make 50, added to the panel's base and, through FlyCoins, to the wallet as
    // well.
    GaugePanel::AddBaseCoins(static_cast<float>(FinishEnterVisualCoinsCount * FinishEnterVisualCoinsValue));
    FlyCoins();
  }
  PlayParticles(zone);
  if (knife.IsYours() && !OpponentEnteredFirst())
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayFinishEnterFirst();
  // The stage is built before the listeners run, so the detector can fetch it from this finish
  // when the argument is true.
  EnterEvent.Invoke(CreateEndGame());
}

void Finish::PlayParticles(Zone* zone) {
  if (!zone) return;
  // Each lane asks about the other side: the player's lane gets no confetti once the opponent has
  // entered, and the bot's lane none once the player has.
  if (zone->IsYours() ? OpponentEnteredFirst() : PlayerEnteredFirst()) return;
  for (engine::Ref<engine::ParticleSystem>& confetti : _confetti)
    if (engine::ParticleSystem* effect = confetti.Get()) effect->Play();
}

// The wallet flies them: it pays them all even when this level is left before the last one takes off.
void Finish::FlyCoins() {
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  if (!wallet) return;
  const float value = static_cast<float>(FinishEnterVisualCoinsValue);
  // Without coins to show, the amount still reaches the wallet.
  if (!_coinTemplate) {
    wallet->AddCoins(value * FinishEnterVisualCoinsCount);
    return;
  }
  wallet->FlyCoins(_coinTemplate, transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f), transform().rotation(),
                   FinishEnterVisualCoinsCount, value, VisualCoinsInterval);
}

namespace {
// An absent or destroyed point puts the stage at the finish itself.
engine::Vector3 PointOr(const engine::Ref<engine::GameObject>& point, const engine::Transform& fallback) {
  engine::GameObject* obj = point.Get();
  return obj ? obj->transform().position() : fallback.position();
}
}  // namespace

// Only the player's lane leading the race gets a stage, of the generation the cohorts choose; a level
// content without that generation's template finishes without one.
bool Finish::CreateEndGame() {
  Zone* zone = _zone.Get();
  if (OpponentEnteredFirst() || !zone || !zone->IsYours() || !HasEndGame()) return false;
  if (ABTesting::HasCohorts(ABCohort::ManyBombsEndGame)) {
    KnivesCount* budget = KnivesCount::Instance();
    // In this cohort a count of zero means no stage, while a missing KnivesCount does not block
    // it.
    if (budget && budget->GetCount() <= 0) return false;
  }
  engine::Transform* levelRoot = zone->transform().parent();
  switch (SelectEndGameVariant()) {
    case EndGameVariant::Rotator:
      if (!_endGameZoneV3Template) return false;
      // The stage is stored before the routine starts, because StartLaterEndGameZone finds it
      // through the member. A template that returns nothing leaves the finish without a stage.
      _endGameZoneV3 = _endGameZoneV3Template(levelRoot, PointOr(_endGameZoneV3Point, transform()));
      if (!_endGameZoneV3) return false;
      StartCoroutine(StartLaterEndGameZone());
      return true;
    case EndGameVariant::MultiplierTower:
      if (!_endGameZoneV2Template) return false;
      _endGameZoneV2 = _endGameZoneV2Template(levelRoot, PointOr(_endGameZoneV2Point, transform()));
      if (!_endGameZoneV2) return false;
      StartCoroutine(StartLaterEndGameZone());
      return true;
    case EndGameVariant::BlockTower:
      break;
  }
  EndGameZone* stage = _endGameZoneTemplate(levelRoot, PointOr(_endGameZonePoint, transform()));
  if (!stage) return false;
  _endGameZone = stage;
  StartCoroutine(StartEndGameZone(stage));
  return true;
}

// Real-time steps: the level-finished moment first (later under ContentRestructuring), then the stage,
// then the opponent's ball and knife in hand leave the picture.
engine::Routine Finish::StartEndGameZone(engine::Ref<EndGameZone> stage) {
  // Usually fever goes off at once, Generate comes at 2.0 s and the removal at 2.5 s, since the
  // last wait is just the 0.5 s difference. Under ContentRestructuring all three shift by 1.25 s,
  // to 1.25, 3.25 and 3.75 s.
  if (ABTesting::HasCohorts(ABCohort::ContentRestructuring)) co_await engine::WaitForSecondsRealtime{EndGameStartDelay};
  // Under the new fever rules this also empties the gauge, ends a running fever and hides the bar
  // through the visibility event.
  if (FeverManager* fever = FeverManager::Instance()) fever->SetEnabled(false);
  co_await engine::WaitForSecondsRealtime{EndGameGenerateDelay};
  if (EndGameZone* zone = stage.Get()) zone->Generate(_zone.Get());
  co_await engine::WaitForSecondsRealtime{EndGameOpponentRemoveDelay - EndGameGenerateDelay};
  RemoveOpponentFromPicture();
}

engine::Routine Finish::StartLaterEndGameZone() {
  // Generate comes at 1.25 s and the removal at 1.75 s.
  co_await engine::WaitForSecondsRealtime{EndGameStartDelay};
  if (FeverManager* fever = FeverManager::Instance()) fever->SetEnabled(false);
  if (EndGameZoneV3* disc = _endGameZoneV3.Get()) disc->Generate(_zone.Get());
  if (EndGameZoneV2* tower = _endGameZoneV2.Get()) tower->Generate(_zone.Get());
  co_await engine::WaitForSecondsRealtime{LaterEndGameOpponentRemoveDelay};
  RemoveOpponentFromPicture();
}

void Finish::RemoveOpponentFromPicture() {
  // The level is looked up at the moment of removal, so this acts on whichever one is current
  // then. The opponent's lane itself stays.
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* opponent = environment ? environment->OpponentZone() : nullptr;
  if (!opponent) return;
  if (Ball* ball = opponent->GetBall()) engine::GameObject::Destroy(&ball->gameObject());
  if (Knives* knives = opponent->GetKnives())
    if (Knife* current = knives->Current()) engine::GameObject::Destroy(&current->gameObject());
}

}  // namespace spire
