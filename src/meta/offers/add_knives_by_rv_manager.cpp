/*
 * Turns the offer's watched event into a run of throws on the player's lane. Start subscribes, the
 * event looks up the current level's lane, and a coroutine spreads the throws over frames. Since
 * the level may go away between frames, the coroutine holds the lane and the ball's body through
 * Refs and checks them again after waiting.
 */
#include "meta/offers/add_knives_by_rv_manager.h"

#include "meta/offers/add_knives_ui_controller.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/control/control.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
// The ball waits above the new steps: five units more than the knives will take.
constexpr int LiftMargin = 5;
}  // namespace

void AddKnivesByRvManager::Configure(AddKnivesUIController* offer, int knivesCount) {
  addKnivesUIController = offer;
  this->knivesCount = knivesCount;
}

void AddKnivesByRvManager::Start() {
  if (!NewRVABHelper::IsInAB()) return;
  levelManager = LevelManager::Instance();
  if (AddKnivesUIController* offer = addKnivesUIController.Get())
    _watched = offer->RvWatchedEvent.Subscribe([this] { CreateKnives(); });
}

void AddKnivesByRvManager::OnDestroy() { _watched.Unsubscribe(); }

void AddKnivesByRvManager::CreateKnives() {
  LevelManager* levels = levelManager.Get();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  if (Zone* yours = environment ? environment->YourZone() : nullptr) StartCoroutine(CreateKnivesRoutine(yours));
}

engine::Routine AddKnivesByRvManager::CreateKnivesRoutine(engine::Ref<Zone> zone) {
  Ball* ball = zone ? zone->GetBall() : nullptr;
  engine::Ref<engine::Rigidbody> body = ball ? ball->Body() : nullptr;
  // Kept so that a ball that was kinematic before the lift is still kinematic afterwards.
  const bool wasKinematic = body && body->isKinematic();
  if (engine::Rigidbody* b = body.Get()) {
    // With the default 15 knives the ball rises 15 + 5 = 20 units.
    b->transform().SetPosition(b->transform().position() + engine::Vector3(0.0f, float(knivesCount + LiftMargin), 0.0f));
    b->SetVelocity({});
    // Kinematic keeps gravity from pulling the ball down while the steps go in.
    b->SetIsKinematic(true);
  }
  co_await engine::NextFrame{};
  for (int i = 0; i < knivesCount; ++i) {
    Control* control = zone ? zone->GetControl() : nullptr;
    // Leaves the loop rather than the coroutine, so the body's state is still restored below.
    if (!control) break;
    control->ThrowAndCreateWithoutCheck(false, false);
    co_await engine::NextFrame{};
  }
  if (engine::Rigidbody* b = body.Get()) b->SetIsKinematic(wasKinematic);
}

}  // namespace spire
