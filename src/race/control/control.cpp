/*
 * Throws a lane's knives in a coroutine that casts a ray from the current knife, picks the kind of
 * throw by the layer it hits, and waits for a period that depends on speed-up and fever. Start
 * leads to Init, which makes an initial throw and starts the loop; throws in the loop wait for the
 * level start event. An interrupter token belongs to each loop and ends it. When the knives run
 * out or the chest is hit, a delayed check reports the win or the loss.
 */
#include "race/control/control.h"

#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_knives_count_v3.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include <algorithm>

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_count.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/feedback/sounds_manager.h"
#include "race/fever/fever_rules.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/control/operation_interrupter.h"
#include "race/pole/pole.h"
#include "race/lane/zone.h"

namespace spire {

void Control::SetAccelerationSettings(std::shared_ptr<const ControlAccelerationSettings> settings) {
  if (settings) _accelerationSettingsOld = std::move(settings);
}

const ControlAccelerationSettings& Control::Settings() const {
  // Init fixes the current settings, so settings handed over later are not read until Init runs
  // again.
  return _currentAccelerationSettings ? *_currentAccelerationSettings : *_accelerationSettingsOld;
}

bool Control::CheckInput() {
  // Connectivity gating decides whether the game may go on; without it the game always may.
  return true;
}

float Control::ThrowPeriod() const {
  const ControlAccelerationSettings& settings = Settings();
  float p = settings.Curve.Evaluate(_speedUpCurvePosition);
  Zone* zone = _zone.Get();
  // In fever a flat cut of 0.03 replaces the cascade: a curve value of 0.1 gives 0.07 seconds.
  if (FeverRules::IsInAB() && zone && zone->InFeverMode()) return std::max(p, 0.01f) - 0.03f;
  int cascade = 0;
  if (zone && zone->GetPole()) cascade = std::min(zone->GetPole()->FeverCount(), Pole::MaxFeverCount);
  // Each counted fever step takes off 0.02 seconds: 0.2 with three steps gives 0.14. The floor of
  // 0.01 keeps the period positive however long the cascade.
  return std::max(p - cascade * 0.02f, 0.01f);
}

void Control::Enable() {
  // A live token means that a loop is already running, and a second one would double the throws. A
  // fresh token for each loop also means that an interrupted loop not yet finished still sees its
  // own token as interrupted and ends.
  if (_interrupter && !_interrupter->IsInterrupted()) return;
  _interrupter = OperationInterrupter::New();
  StartCoroutine(ThrowLoop(_interrupter));
}

void Control::Disable() {
  // Only marks the token; the loop ends when it next looks at it.
  if (_interrupter && !_interrupter->IsInterrupted()) _interrupter->Interrupt();
}

void Control::Init() {
  _currentAccelerationSettings = _accelerationSettingsOld;
  // Comes before Enable, so the initial throw and its successor are done before the loop looks for
  // a current knife.
  ThrowAndCreateNew(true, false);
  Enable();
}

void Control::Awake() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
  if (GameManager* game = GameManager::Instance())
    _levelStartSubscription = game->LevelStartEvent.Subscribe([this](int) { _isLevelStarted = true; });
}

void Control::Start() {
  // A lane whose zone replaced this control by its bot control leaves the throw loop to that one.
  Zone* zone = _zone.Get();
  if (zone && zone->GetControl() && zone->GetControl() != this) return;
  Init();
}

void Control::Update() {
  const ControlAccelerationSettings& settings = Settings();
  if (CheckInput()) {
    // The curve position runs from 0 to 1 over Duration seconds: with a duration of 2, half a
    // second adds 0.25. A duration of zero or less jumps straight to the end instead of dividing
    // by it.
    float step = settings.Duration > 0.0f ? engine::Time::deltaTime / settings.Duration : 1.0f;
    _speedUpCurvePosition = std::clamp(_speedUpCurvePosition + step, 0.0f, 1.0f);
  } else {
    _speedUpCurvePosition = 0.0f;
  }
}

bool Control::Raycast(Knife* knife, engine::RaycastHit& hit) const {
  if (!knife) return false;
  engine::Transform& t = knife->transform();
  // Looks along the knife's forward axis without a distance limit. If nothing on the aiming layers
  // is hit, the loop holds the knife back and tries again after the next period.
  return engine::Physics::Raycast(t.position(), t.forward(), &hit, engine::Physics::Infinity, AimingLayerMask);
}

// Repeats the loop's conditions after a wait, during which the level state, the token, the knife
// or an undo may have changed.
bool Control::DoublecheckShouldWeThrowKnives(Knife* knife) {
  if (!CheckInput() || !_isLevelStarted) return false;
  if (!_interrupter || _interrupter->IsInterrupted()) return false;
  Zone* zone = _zone.Get();
  if (!knife || !zone || zone->KnivesUndoIsInProcess()) return false;
  engine::RaycastHit hit;
  return Raycast(knife, hit);
}

engine::Routine Control::WaitWhileHeld(float seconds) {
  float end = engine::Time::time + seconds;
  // Ends early when input is lost, so the loop can report the release without sitting out the
  // whole period.
  co_await engine::WaitUntil([this, end] { return engine::Time::time >= end || !CheckInput(); });
}

engine::Routine Control::ThrowLoop(std::shared_ptr<OperationInterrupter> token) {
  if (token->IsInterrupted()) co_return;
  int count = 0;
  bool wasPressed = false;
  while (true) {
    while (!(CheckInput() && _isLevelStarted && !token->IsInterrupted())) {
      // Reached when throwing pauses or the token is interrupted. A run of exactly one knife
      // counts as a tap, and a run of any length reports its release. The counters are cleared
      // after the frame, so both events fire once per run.
      if (count == 1) TapEvent.Invoke();
      if (wasPressed) ReleaseEvent.Invoke(count);
      co_await engine::NextFrame{};
      if (token->IsInterrupted()) co_return;
      count = 0;
      wasPressed = false;
    }

    Zone* zone = _zone.Get();
    Knives* knives = zone ? zone->GetKnives() : nullptr;
    // Held as a reference because the wait below may outlast the knife.
    engine::Ref<Knife> knife = knives ? knives->Current() : nullptr;
    engine::RaycastHit hit;
    bool shouldThrow = knife && !zone->KnivesUndoIsInProcess() && Raycast(knife.Get(), hit);
    if (shouldThrow && count == 0 && IsFirstTutorialLevelLane()) {
      // The first knife of a press waits for its nudge towards the pole, and goes only if still held.
      co_await WaitWhileHeld(Knife::MoveLittleForwardForwardDuration);
      if (token->IsInterrupted()) co_return;
      // The double check casts into a hit of its own, so the second cast is needed to refresh the
      // one that ThrowAt uses.
      shouldThrow = DoublecheckShouldWeThrowKnives(knife.Get()) && Raycast(knife.Get(), hit);
    }
    if (shouldThrow) {
      // The 1st, 5th, 9th ... knife of a press gives haptic feedback.
      bool haptic = count % 4 == 0;
      ThrowAt(hit, haptic);
      ++count;
      // The second knife turns the run into a hold, so a run raises either the tap or the hold
      // event, not both.
      if (count == 2) HoldEvent.Invoke();
      KnivesShootEvent.Invoke(count);
      wasPressed = true;
    }
    co_await WaitWhileHeld(ThrowPeriod());
  }
}

void Control::ThrowAt(const engine::RaycastHit& hit, bool haptic) {
  // A hit without a collider takes layer 0.
  int layer = hit.collider ? hit.collider->gameObject().layer() : 0;
  switch (layer) {
    case EndGameV3RotatorLayer:
      ThrowAndCreateNewForEndGameV3(haptic);
      break;
    case EndGameV2ObstacleLayer:
      ThrowCrashAndCreateNewForEndGameV2(haptic);
      break;
    case EndGameV2ChestLayer:
      // No successor is created here. The check started by this throw waits half a second before
      // it looks at the chest, so the chest opened just below can still decide the kind of win.
      ThrowFarAndCreateNewForEndGameV2(false, haptic);
      if (EndGameChestV2* chest = hit.collider->gameObject().GetComponentInParent<EndGameChestV2>()) {
        chest->StopRotation();
        chest->Open();
      }
      // The chest ends the throwing: the loop sees the interrupted token after its current wait,
      // raises its closing events and returns.
      if (_interrupter) _interrupter->Interrupt();
      break;
    case EndGameV2BlockLayer:
      if (EndGameBlockV2* block = hit.collider->gameObject().GetComponentInParent<EndGameBlockV2>()) block->Hit();
      ThrowAndCreateNew(false, haptic);
      break;
    default:
      ThrowAndCreateNew(false, haptic);
      break;
  }
}

bool Control::IsFirstTutorialLevelLane() const {
  Zone* zone = _zone.Get();
  HoldProgressBarHandler* ring = HoldProgressBarHandler::Instance();
  return zone && zone->IsYours() && ring && ring->IsFirstTutorialLevel();
}

Knife* Control::CurrentKnife() const {
  Zone* zone = _zone.Get();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  return knives ? knives->Current() : nullptr;
}

void Control::ThrowAndCreateNewForEndGameV3(bool withHapticFeedback) {
  Knife* knife = CurrentKnife();
  if (!knife) return;
  // Read before the throw sets the knife moving, since the next knife is placed from here.
  const engine::Vector3 position = knife->transform().position();
  knife->Throw(false, withHapticFeedback);
  EndGameZoneV3* disc = EndGameZoneV3::Instance();
  EndGameKnivesCountV3* counter = disc ? disc->KnivesCount() : nullptr;
  if (!counter) return;
  // Counts the thrown knife first, then creates a successor only if some remain: 2 becomes 1 and a
  // new knife appears, 1 becomes 0 and none does. Without a counter the throw has no successor.
  if (counter->Count() > 0) counter->SetCount(counter->Count() - 1);
  if (counter->Count() > 0) _zone.Get()->GetKnives()->CreateNew(position, true);
}

void Control::ThrowCrashAndCreateNewForEndGameV2(bool withHapticFeedback) {
  Knife* knife = CurrentKnife();
  if (!knife) return;
  engine::Vector3 position = knife->transform().position();
  // The crash and its sound belong to the arrival, so they are passed along as a callback and not
  // run at the throw.
  knife->Throw(false, withHapticFeedback, [](Knife* arrived) {
    arrived->Crash();
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayObstacleCrash();
  });
  Zone* zone = _zone.Get();
  if (zone->IsYours() && !zone->IsBonus() && !ShouldCreateNewKnive()) {
    StartOutOfKnivesCheck();
    return;
  }
  // The replacement takes the thrown knife's own position, whereas an ordinary throw moves the
  // next one up.
  zone->GetKnives()->CreateNew(position, false);
}

void Control::ThrowFarAndCreateNewForEndGameV2(bool initial, bool withHapticFeedback) {
  Knife* knife = CurrentKnife();
  if (!knife) return;
  knife->Throw(initial, withHapticFeedback);
  StartOutOfKnivesCheck();
}

void Control::ThrowAndCreateWithoutCheck(bool initial, bool withHapticFeedback) {
  Knife* knife = CurrentKnife();
  if (!knife) return;
  Zone* zone = _zone.Get();
  Knives* knives = zone->GetKnives();
  engine::Vector3 position = knife->transform().position();
  knife->Throw(initial, withHapticFeedback);
  if (!ShouldCreateNewKnive()) return;
  // The next knife sits higher than the thrown one: by 0.5 for later throws in a bonus lane, by
  // the regular interval otherwise, the initial throw included.
  float dy = (!initial && zone->IsBonus()) ? 0.5f : Knives::Interval;
  knives->CreateNew(position + engine::Vector3(0.0f, dy, 0.0f), false);
}

void Control::ThrowAndCreateNew(bool initial, bool withHapticFeedback) {
  ThrowAndCreateWithoutCheck(initial, withHapticFeedback);
  // The same condition that withheld a successor starts the check, so running out of knives leads
  // to a result.
  if (!ShouldCreateNewKnive()) StartOutOfKnivesCheck();
}

// Opponent lanes, bonus lanes and players outside the ManyBombsEndGame cohort have no limit. Only
// the remaining case reads the budget, where a count of 1 still allows a knife and 0 does not.
bool Control::ShouldCreateNewKnive() const {
  Zone* zone = _zone.Get();
  if (!zone || !zone->IsYours() || zone->IsBonus()) return true;
  if (!ABTesting::HasCohorts(ABCohort::ManyBombsEndGame)) return true;
  // Without a budget in the scene the player's knives are not counted.
  KnivesCount* budget = KnivesCount::Instance();
  return !budget || budget->count > 0;
}

void Control::StartOutOfKnivesCheck() { StartCoroutine(OutOfKnivesCheck()); }

// Reads the state after the delay, not at the throw. A finish not yet entered means a loss;
// otherwise the chest decides between the two kinds of win.
engine::Routine Control::OutOfKnivesCheck() {
  co_await engine::WaitForSeconds{0.5f};
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  if (!detector) co_return;
  Zone* zone = _zone.Get();
  Finish* finish = zone ? zone->GetFinish() : nullptr;
  if (!finish || !finish->Entered()) {
    detector->OnLose();
    co_return;
  }
  EndGameZoneV2* tower = EndGameZoneV2::Instance();
  EndGameChestV2* chest = tower ? tower->Chest() : nullptr;
  if (chest && chest->HasOpened()) {
    co_await engine::WaitForSeconds{1.0f};
    // The chest's coins take off 2 s after it opens: the level's coins are complete before it is won.
    engine::Ref<EndGameChestV2> paying(chest);
    while (paying && !paying->HasPaid()) co_await engine::NextFrame{};
    // Looked up again because the detector found earlier may be gone after the waits. If the chest
    // disappears while paying, its reference turns empty, the wait ends and the win is still
    // reported.
    if (LevelCompleteDetector* later = LevelCompleteDetector::Instance()) later->OnWin(LevelWinType::FirstPlaceWithChest);
    co_return;
  }
  detector->OnWin(LevelWinType::FirstPlace);
}

}  // namespace spire
