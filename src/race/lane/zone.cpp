/*
 * Joins the parts of one lane through event subscriptions and runs its recovery after a mistake.
 * Configure has to run before Awake, which subscribes to the parts it stored. Ball damage and
 * obstacle hits each start a coroutine; both can lead to UndoKnives, and damage also replaces the
 * ball. The two share _knivesUndoIsInProcess, which an obstacle hit checks before it starts an
 * undo and which the pole reads too. Fever comes either from a fever manager or from the ball,
 * depending on the rules in force, and is passed on through the same two lane events.
 */
#include "race/lane/zone.h"

#include "foundation/ab_testing.h"
#include "race/fever/fever_rules.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/camera/camera_follower.h"
#include "race/control/control.h"
#include "race/feedback/text_feedback.h"
#include "race/feedback/win_anim_player.h"
#include "race/hazards/dangerous_areas.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/fever/fever_progress_position_handler.h"
#include "race/finish/finish.h"
#include "race/fever/i_fever_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/hazards/obstacles.h"
#include "race/pole/pole.h"
#include "race/camera/shakeable_transform.h"

namespace spire {

namespace {
// With no detector the race counts as still running.
bool IsRaceOver() {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  return detector && detector->IsGameOver();
}
}  // namespace

void Zone::Configure(const Parts& parts) {
  _isYours = parts.isYours;
  _isBonus = parts.isBonus;
  _control = parts.control;
  _finish = parts.finish;
  _ballTemplate = parts.ballTemplate;
  _ball = parts.ball;
  _knives = parts.knives;
  _ground = parts.ground;
  _pole = parts.pole;
  _obstacles = parts.obstacles;
  _dangerousAreas = parts.dangerousAreas;
}

bool Zone::ShouldUseNewFever() const { return !_isBonus && FeverRules::IsInAB(); }

bool Zone::InFeverMode() const {
  if (ShouldUseNewFever()) {
    IFeverManager* fever = GetFeverManager();
    return fever && fever->IsInFeverMode();
  }
  Ball* ball = _ball.Get();
  return ball && ball->InBallFeverMode();
}

float Zone::GetFeverPercent() const {
  IFeverManager* fever = GetFeverManager();
  return fever ? fever->CurrentPercent() : 0.0f;
}

void Zone::Awake() {
  InitFever();
  // Bot controls replace the lane control on opponent lanes; they come with the bot controls themselves.
  if (Finish* finish = _finish.Get()) {
    finish->EnterEvent.Subscribe(this, [this](bool endGameCreated) { OnFinishEnter(endGameCreated); });
    finish->EnterEvent.Subscribe(this, [this](bool) {
      if (Control* control = _control.Get()) control->Disable();
    });
  }
  // The ball's own fever events are relayed only under the classic rules. Under the new rules
  // InitFever raises the same lane events from the fever manager, so relaying both would mix two
  // sources.
  if (!_isBonus)
    if (Ball* ball = _ball.Get()) SubscribeToBall(ball, !FeverRules::IsInAB());
  if (Obstacles* obstacles = _obstacles.Get())
    obstacles->NoFeverKnifeHitEvent.Subscribe(this, [this] { OnNoFeverKnifeHit(); });
  // The event tells whose side was hit, and a lane reacts only when that matches its own.
  if (DangerousAreas* areas = _dangerousAreas.Get())
    areas->NoFeverKnifeHitObstacleEvent.Subscribe(this, [this](bool isYours) {
      if (isYours == _isYours) OnObstacleHit();
    });
  if (_isYours) FollowKnifeInHandWithFeverBar();
  if (ABTesting::HasCohorts(ABCohort::CameraV2) && !_isYours && !_isBonus) {
    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({CameraV2OpponentX, p.y, p.z});
  }
}

// The player's lane sets the scenery: the bonus look on a bonus lane, else the look of its ball's type.
void Zone::Start() {
  if (!_isYours) return;
  EnvironmentSwitch* environmentSwitch = EnvironmentSwitch::Instance();
  EnvironmentSwitchVariant* environment = environmentSwitch ? environmentSwitch->Current() : nullptr;
  if (!environment) return;
  if (_isBonus) {
    environment->SetBonusMode();
    return;
  }
  Ball* ball = _ball.Get();
  if (!ball) return;
  // A ball without settings gets the football look.
  if (ball->GetSettings() && ball->GetSettings()->IsSoft)
    environment->SetBeachBallMode();
  else
    environment->SetFootballBallMode();
}

void Zone::InitFever() {
  if (_isBonus || !FeverRules::IsInAB()) return;
  _feverManager = FindFeverManager(_isYours);
  // The plain interface pointer cannot tell whether its object still exists, so the component
  // behind it is held in a Ref. GetFeverManager returns null once that Ref is empty.
  _feverManagerOwner = dynamic_cast<engine::Component*>(_feverManager);
  if (!_feverManager) return;
  Knives* knives = _knives.Get();
  if (!knives) return;
  // The lane's initial knife is thrown at creation; it earns nothing, so counting starts a second later.
  StartCoroutine([](Zone* zone) -> engine::Routine {
    // The lane comes in as a parameter, not a capture: a coroutine copies its parameters into its
    // own frame, while captures stay in the temporary lambda, which is gone by the time this wait
    // ends.
    co_await engine::WaitForSeconds{1.0f};
    if (Knives* k = zone->_knives.Get())
      k->KnifeThrownEvent.Subscribe(zone, [zone](Knife*) {
        if (IFeverManager* fever = zone->GetFeverManager()) fever->OnCorrectAction();
      });
  }(this));
  _feverManager->FeverStateChangedEvent.Subscribe(this, [this](bool isInFever) {
    if (isInFever)
      FeverModeEnterEvent.Invoke();
    else
      FeverModeExitEvent.Invoke();
  });
}

void Zone::FollowKnifeInHandWithFeverBar() {
  Knives* knives = _knives.Get();
  engine::Ref<FeverProgressPositionHandler> bar = engine::FindObjectOfType<FeverProgressPositionHandler>();
  if (!knives || !bar) return;
  knives->CurrentKnifeChangedEvent.Subscribe(this, [bar](Knife* knife) {
    if (FeverProgressPositionHandler* handler = bar.Get()) handler->SetTarget(knife ? &knife->transform() : nullptr);
  });
}

void Zone::SubscribeToBall(Ball* ball, bool relayBallFever) {
  ball->DamagedEvent.Subscribe(this, [this] { OnBallDamaged(); });
  ball->PrepareForJumpEvent.Subscribe(this, [this] { BallPrepareForJumpEvent.Invoke(); });
  if (!relayBallFever) return;
  ball->FeverModeEnterEvent.Subscribe(this, [this] { FeverModeEnterEvent.Invoke(); });
  ball->FeverModeExitEvent.Subscribe(this, [this] { FeverModeExitEvent.Invoke(); });
}

void Zone::OnNoFeverKnifeHit() {
  if (_isBonus) {
    if (Control* control = _control.Get()) control->Disable();
    if (CameraFollower* camera = CameraFollower::Instance())
      if (ShakeableTransform* shake = camera->GetShakeable()) shake->AddMiddleTrauma();
    Knives* knives = _knives.Get();
    if (Knife* knife = knives ? knives->Current() : nullptr)
      knife->StartLoadingAnimation(1.0f, [this] {
        if (Control* control = _control.Get()) control->Enable();
      });
  }
  // On a bonus lane this changes nothing more: InitFever gave it no fever manager, and
  // ObstacleRoutine returns at once.
  OnObstacleHit();
}

void Zone::OnKnifeThrow() { KnifeThrowEvent.Invoke(); }

// The control is disabled by its own subscription (in Awake).
void Zone::OnFinishEnter(bool) {
  if (IsYours()) {
    LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
    // The win animation plays unless the opponent is known to have finished first, so it also
    // plays when there is no detector.
    if (!(detector && detector->IsOpponentEnteredFinishFirst()))
      if (WinAnimPlayer* winAnim = WinAnimPlayer::Instance()) winAnim->Play();
  }
  if (TextFeedback* text = TextFeedback::Instance()) text->Clear();
}

void Zone::OnBallDamaged() {
  BallDamagedEvent.Invoke();
  StartCoroutine(DamageRoutine());
}

// Fever is read once, before the wait, and decides the whole course. In fever the ball is replaced
// without delay and no knife is lost; outside it there is a 0.75 s pause and then an undo.
engine::Routine Zone::DamageRoutine() {
  const bool inFever = InFeverMode();
  const bool undo = !inFever;
  // Set before the wait, so an obstacle hit meanwhile raises its event but does not start a second undo.
  _knivesUndoIsInProcess = undo;
  if (!inFever) co_await engine::WaitForSeconds{0.75f};
  // Checked after the pause because the race may have ended during it. The flag must be cleared on
  // this way out too, or later obstacle hits would start no undo and Pole::Cleanup would keep
  // waiting.
  if (IsRaceOver() || _isBonus) {
    _knivesUndoIsInProcess = false;
    co_return;
  }
  // Position and settings are taken now because the old ball may be gone by the time the undo has
  // finished. The shared pointer keeps the settings alive for the new ball.
  Ball* ball = _ball.Get();
  engine::Vector3 initial = ball ? ball->InitalPosition() : transform().position();
  std::shared_ptr<const BallSettings> settings = ball ? ball->GetSettings() : nullptr;
  if (ball) engine::GameObject::Destroy(&ball->gameObject(), 0.05f);
  if (undo) co_await UndoKnives();
  Knives* knives = _knives.Get();
  // Looked up after the undo, so the new ball appears above the lowered stack: with the knife in
  // hand at height 12 it is created at 22. With no knife in hand the top thrown one counts, and
  // with none at all the old ball's initial height.
  Knife* knife = knives ? (knives->Current() ? knives->Current() : knives->Top()) : nullptr;
  float height = knife ? knife->transform().position().y : initial.y;
  ChangeBall(settings, {initial.x, height + 10.0f, initial.z});
  _knivesUndoIsInProcess = false;
}

void Zone::CheckFeverWrongAction() {
  if (InFeverMode()) return;
  if (IFeverManager* fever = GetFeverManager()) fever->OnWrongAction();
}

bool Zone::IsConsideredInFever() const {
  if (ShouldUseNewFever()) return InFeverMode();
  // A hit just after the ball fever ended still counts as in fever.
  Ball* ball = _ball.Get();
  // With a last fever time of 10.0 s, a hit at 10.1 s still counts as in fever and one at 10.3 s
  // does not.
  return ball && engine::Time::time < ball->LastInFeverModeTime() + 0.2f;
}

void Zone::OnObstacleHit() {
  CheckFeverWrongAction();
  StartCoroutine(ObstacleRoutine());
}

engine::Routine Zone::ObstacleRoutine() {
  if (_isBonus || IsConsideredInFever()) co_return;
  // Raised even while an undo is running, so the pole still resets its hit count; only the undo
  // below is held to one at a time.
  KnifeHitObstacleEvent.Invoke();
  if (_knivesUndoIsInProcess) co_return;
  // Set before the wait, so another hit within that second does not start a second undo.
  _knivesUndoIsInProcess = true;
  co_await engine::WaitForSecondsRealtime{1.0f};
  co_await UndoKnives();
  _knivesUndoIsInProcess = false;
}

// Removes the knife in hand, takes the stack back one knife at a time from the top, makes sure a
// knife is in hand again and then moves the aiming target. It does not touch
// _knivesUndoIsInProcess; the calling routine sets it before and clears it after.
engine::Routine Zone::UndoKnives() {
  Knives* knives = _knives.Get();
  if (!knives) co_return;
  if (Knife* current = knives->Current()) {
    if (!current->Crashed()) engine::GameObject::Destroy(&current->gameObject());
    if (_isYours) knives->HideTargets();
  }
  co_await engine::NextFrame{};
  knives = _knives.Get();
  if (!knives) co_return;
  // Held as Refs because the loop below waits frames between knives, and a knife may be destroyed
  // meanwhile.
  std::vector<engine::Ref<Knife>> list;
  for (Knife* knife : knives->KnivesToUndo()) list.emplace_back(knife);
  if (!list.empty()) {
    for (auto& knife : list)
      if (knife) knife->EnableAllColliders();
    // The knife below the last one undone becomes the top of the stack and must collide again.
    if (Knife* previous = knives->GetPreviousKnife(list.back().Get())) previous->EnableAllColliders();
    for (size_t i = 0; i < list.size(); ++i) {
      Knife* knife = list[i].Get();
      if (!knife) continue;
      // The list runs from highest to lowest, so with 5 knives the entries 0 to 3 are destroyed
      // after their undo and entry 4, the lowest, survives.
      const bool keep = i + 1 == list.size();
      // Shared with the callback, which may still run after this pass has moved on. The wait below
      // also ends when the knife itself disappears, so a destroyed knife cannot stall the undo.
      auto done = std::make_shared<bool>(false);
      engine::Ref<Knife> ref = knife;
      knife->Undo([done, keep, ref] {
        *done = true;
        if (!keep)
          if (Knife* k = ref.Get()) engine::GameObject::Destroy(&k->gameObject());
      });
      while (!*done && list[i]) co_await engine::NextFrame{};
    }
  }
  // With only the lane's first knife left nothing comes back into hand; without a new knife the lane
  // could never throw again, so one waits a step above the top of the stack.
  knives = _knives.Get();
  if (knives && !knives->Current()) {
    Knife* top = knives->Top();
    engine::Transform* first = knives->FirstKnifePoint();
    // Falls back from the top knife to the first knife point and then to the lane itself. A top
    // knife created at height 7 puts the new one at 8.
    engine::Vector3 base = top ? top->InitalPosition() : (first ? first->position() : transform().position());
    knives->CreateNew(base + engine::Vector3(0.0f, Knives::Interval, 0.0f), true);
  }
  if (_isYours)
    if (Knives* k = _knives.Get()) k->SetNextTarget();
}

// The old ball is not destroyed here; that is the caller's job. Without a template, or when it
// creates nothing, the lane keeps its present ball reference and no event is raised.
void Zone::ChangeBall(std::shared_ptr<const BallSettings> settings, engine::Vector3 position) {
  if (!_ballTemplate) return;
  Ball* ball = _ballTemplate(&transform(), position);
  if (!ball) return;
  ball->SetZone(this);
  if (settings) ball->SetSettings(settings);
  ball->ChangeViewAndRespawnParticlePlay();
  // A bonus lane relays ball fever under both rule sets, because it never uses the fever manager.
  SubscribeToBall(ball, _isBonus || !FeverRules::IsInAB());
  // Must be stored before the event, since the pole's handler reads the new ball through GetBall.
  _ball = ball;
  BallChangedEvent.Invoke();
}

}  // namespace spire
