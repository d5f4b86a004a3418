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
#include "race/knives/knife.h"
#include "race/finish/level_complete_detector.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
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
}

void Finish::Awake() { _zone = GetComponentInParent<Zone>(); }

void Finish::Start() {
  if (CameraFollower* camera = CameraFollower::Instance()) camera->StartFollowAgain();
}

bool Finish::Accepts(Knife* knife) const {
  Zone* zone = _zone.Get();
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
  if (Knife* k = knife.Get(); Accepts(k)) OnEntered(*k);
}

// The player's own entry time is stored only when the detector hears EnterEvent, so every decision
// here sees an opponent entry of this very frame as first.
void Finish::OnEntered(Knife& knife) {
  _entered = true;
  Zone* zone = _zone.Get();
  const bool yours = zone && zone->IsYours();
  if (yours && !OpponentEnteredFirst() && PaysFinishCoins()) {
    GaugePanel::AddBaseCoins(static_cast<float>(FinishEnterVisualCoinsCount * FinishEnterVisualCoinsValue));
    FlyCoins();
  }
  PlayParticles(zone);
  if (knife.IsYours() && !OpponentEnteredFirst())
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayFinishEnterFirst();
  EnterEvent.Invoke(CreateEndGame());
}

void Finish::PlayParticles(Zone* zone) {
  if (!zone) return;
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

// Bonus stages come with their own zones; until they exist no finish builds one.
bool Finish::CreateEndGame() { return false; }

}  // namespace spire
