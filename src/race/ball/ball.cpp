/*
 * Moves one lane's ball through a cycle of landing, launch and flight, and pins it to a knife that
 * hurts it. A landing just sets _prepareForJump and raises PrepareForJumpEvent; the launch comes
 * from Jump, which this code calls itself for fever hops alone. _prepareForJump blocks new
 * landings until the jump guard runs out, while _isDamaged, once set, stays set and stops
 * landings, hops and launches. Classic fever keeps its state in the ball and is renewed or ended
 * at each launch; under the new rules the ball asks its zone instead.
 */
#include "race/ball/ball.h"

#include <algorithm>
#include <cmath>

#include "foundation/ab_testing.h"
#include "meta/onboarding/hold_tutorial_manager.h"
#include "opponents_and_results/hud/emojicon_tooltip.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/ball/ball_settings.h"
#include "race/feedback/damage_screen.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/text_feedback.h"
#include "race/feedback/vibration_manager.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/fever/fever_rules.h"
#include "race/finish/finish.h"
#include "race/fever/i_fever_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knife_bender.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/pole/pole.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
constexpr float FeverBonusPerStep = 6.0f;
constexpr float NewFeverJumpMultiplier = 1.5f;
constexpr float LowJumpMultiplier = 0.4f;
constexpr float DamageScreenHold = 0.35f;
constexpr float FeverHopHeight = 0.5f;
constexpr float PinSpeed = 20.0f;
constexpr float PinReach = 0.1f;
constexpr float PinBackOff = 0.2f;
constexpr float JumpToSpeed = 25.0f;
// Compared with a squared distance: 0.0025 is 0.05 units squared.
constexpr float JumpToReachSqr = 0.0025f;
}  // namespace

void Ball::Configure(const Parts& parts) {
  _rigidBody = parts.rigidBody;
  _collider = parts.collider;
  _trail = parts.trail;
  _ballView = parts.ballView;
  _footballView = parts.footballView;
  _characterView = parts.characterView;
  _feverModePartice = parts.feverModeParticle;
  _feverModeStartPartice = parts.feverModeStartParticle;
  _explosionParticle = parts.explosionParticle;
  _changeViewAndRespawnParticle = parts.changeViewAndRespawnParticle;
  _jumpToFinishCurve = parts.jumpToFinishCurve;
  _inFinishAdditionalGravity = parts.inFinishAdditionalGravity;
  _inFinishJumpForceMultiplier = parts.inFinishJumpForceMultiplier;
}

// Null settings are accepted: the view falls back to the soft look and the trail keeps its
// colours. The trail takes the first and last gradient keys, so with three keys the middle one has
// no effect, and neither do the key times.
void Ball::SetSettings(std::shared_ptr<const BallSettings> settings) {
  _settings = std::move(settings);
  ShowView();
  engine::TrailRenderer* trail = _trail.Get();
  if (!trail || !_settings || _settings->TrailGradient.empty()) return;
  trail->SetColors(_settings->TrailGradient.front().color, _settings->TrailGradient.back().color);
}

// A null zone clears the lane reference but leaves the ball under its current parent.
void Ball::SetZone(Zone* zone) {
  _zone = zone;
  if (zone) transform().SetParent(&zone->transform(), true);
}

void Ball::Play(engine::ParticleSystem* particles) {
  if (particles) particles->Play();
}

void Ball::ChangeViewAndRespawnParticlePlay() { Play(_changeViewAndRespawnParticle.Get()); }

Pole* Ball::LanePole() const {
  Zone* zone = _zone.Get();
  return zone ? zone->GetPole() : nullptr;
}

bool Ball::LaneFinishEntered() const {
  Zone* zone = _zone.Get();
  Finish* finish = zone ? zone->GetFinish() : nullptr;
  return finish && finish->Entered();
}

// A lane given through SetZone before this point wins over the one found among the parents.
void Ball::Awake() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
}

void Ball::Start() {
  if (Pole* pole = LanePole()) {
    // The pole is remembered so that OnDestroy unsubscribes from this same pole, even if SetZone
    // has since moved the ball to another lane.
    _subscribedPole = pole;
    _feverStartSubscription = pole->StartFeverModeEvent.Subscribe(this, [this] { OnFeverModeStart(); });
  }
  // Applies the current settings again, because the character's angle in ShowView depends on the
  // lane, which may not have been known when they were first set.
  SetSettings(_settings);
  _initalPosition = transform().position();
  PrepareForJumpEvent.Subscribe(this, [this] {
    if (SoundsManager* sounds = PlayersSounds()) sounds->PlayBallJump();
  });
  Zone* zone = _zone.Get();
  if (zone && zone->IsBonus()) {
    // The raised force is thrown away here; the call is made for its side effect, which puts a
    // bonus lane's ball in fever from the start, without the start burst.
    float force = _settings ? _settings->JumpForce : 0.0f;
    UpdateFeverMode(force, false, false);
  }
}

// The face cohort shows the character; otherwise the look of the ball's type.
void Ball::ShowView() {
  Zone* zone = _zone.Get();
  bool face = ABTesting::HasCohorts(ABCohort::FaceAndLeaderboard) && _characterView;
  if (engine::GameObject* character = _characterView.Get()) {
    character->SetActive(face);
    if (face) character->transform().SetLocalEulerAngles({0.0f, zone && zone->IsYours() ? 60.0f : -90.0f, 0.0f});
  }
  // Without a football view a hard ball counts as soft, so the ordinary view is shown rather than
  // nothing.
  const bool hard = _settings && !_settings->IsSoft && _footballView;
  if (engine::GameObject* view = _ballView.Get()) view->SetActive(!face && !hard);
  if (engine::GameObject* view = _footballView.Get()) view->SetActive(!face && hard);
}

void Ball::OnDestroy() {
  if (Pole* pole = _subscribedPole.Get()) pole->StartFeverModeEvent.Remove(_feverStartSubscription);
}

SoundsManager* Ball::PlayersSounds() const {
  Zone* zone = _zone.Get();
  return zone && zone->IsYours() ? SoundsManager::Instance() : nullptr;
}

// Null on a bonus lane too, so the lasting fever there leaves the scenery as it is.
EnvironmentSwitchVariant* Ball::PlayersEnvironment() const {
  Zone* zone = _zone.Get();
  if (!zone || !zone->IsYours() || zone->IsBonus()) return nullptr;
  EnvironmentSwitch* environmentSwitch = EnvironmentSwitch::Instance();
  return environmentSwitch ? environmentSwitch->Current() : nullptr;
}

void Ball::Update() {
  if (engine::TrailRenderer* trail = _trail.Get()) trail->StartWidth = transform().localScale().x;
  // Refreshed on each fever frame, so after the fever it holds the time of the last frame spent in
  // it.
  if (_inBallFeverMode) _lastInFeverModeTime = engine::Time::time;
}

void Ball::FixedUpdate() {
  engine::Rigidbody* body = _rigidBody.Get();
  if (!body) return;
  float step = engine::Time::fixedDeltaTime;
  if (_settings) body->AddForce(engine::Vector3::down() * (_settings->AdditionalGravity * step));
  if (LaneFinishEntered()) body->AddForce(engine::Vector3::down() * (_inFinishAdditionalGravity * step));
  // Must be sampled before KeepOnFeverStaircase, which uses it to tell whether the ball is
  // falling. Landings read the same value through YVelocity to decide how far the knife bends.
  _rigidBodyVelocityY = body->velocity().y;
  KeepOnFeverStaircase();
}

void Ball::KeepOnFeverStaircase() {
  Zone* zone = _zone.Get();
  if (_isDamaged || !zone || !zone->ShouldUseNewFever() || LaneFinishEntered()) return;
  const bool inFever = zone->InFeverMode();
  // True for a single physics step, since the remembered state is overwritten on the next line.
  const bool feverEnded = _wasInNewFever && !inFever;
  _wasInNewFever = inFever;
  // A ball more than a step under the top knife cannot touch it any more. In fever such a ball that
  // falls has missed it; when fever ends the ball must stand on the staircase the fever threw, whatever
  // it was doing, or it would meet the top knife from below outside fever.
  const bool fellBehind = inFever && !_prepareForJump && _rigidBodyVelocityY < 0.0f;
  if (!fellBehind && !feverEnded) return;
  Knives* knives = zone->GetKnives();
  Knife* top = knives ? knives->Top() : nullptr;
  if (top && transform().position().y < top->transform().position().y - Knives::Interval) HopOnto(top);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HitKnife(collision.gameObject);
}

void Ball::HitKnife(engine::GameObject* other) {
  if (_isDamaged || !other) return;
  // The search goes up through the parents, so a collider on a child object of the knife counts as
  // the knife.
  Knife* knife = other->GetComponentInParent<Knife>();
  if (!knife) {
    if (!_prepareForJump && other->layer() == engine::LayerMask::NameToLayer(GroundLayer)) {
      _prepareForJump = true;
      PrepareForJumpEvent.Invoke();
    }
    return;
  }
  Zone* zone = _zone.Get();
  // This test has to come before the height test below: in new-rule fever a knife touched from
  // below lifts the ball instead of damaging it.
  if (FeverRules::IsInAB() && zone && zone->InFeverMode()) {
    if (!_prepareForJump) HopOnto(knife);
    return;
  }
  // Compares the two origins, not the contact point. Equal heights count as a landing.
  if (transform().position().y < knife->transform().position().y)
    ReceiveDamage(knife);
  else
    PrepareForJumpIfNotDamaged(knife, 1.0f);
}

// With the knife at height 3.0 the ball is put at 3.5. The collider goes off so the ball can rise
// without touching knives, and ReenableColliderLater turns it back on. PrepareForJumpEvent is not
// raised, so its listeners, the bounce sound among them, do not run for a hop.
void Ball::HopOnto(Knife* knife) {
  engine::Vector3 position = transform().position();
  position.y = knife->transform().position().y + FeverHopHeight;
  transform().SetPosition(position);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  _prepareForJump = true;
  Jump();
}

void Ball::PrepareForJumpIfNotDamaged(Knife* knife, float velocityMultiplier) {
  if (_isDamaged || _prepareForJump) return;
  if (KnifeBender* bender = knife ? knife->GetKnifeBender() : nullptr) bender->Bend(YVelocity() * velocityMultiplier);
  // Set before the pole and the listeners run, so a second contact arriving meanwhile is ignored.
  // The pole checks its cascade before the event, so listeners find that already done.
  _prepareForJump = true;
  if (Pole* pole = LanePole()) pole->CheckFeverCascade();
  PrepareForJumpEvent.Invoke();
}

// The guard time counts from this call, not from the landing. Until Jump is called after a
// landing, _prepareForJump stays set and further landings are ignored, though a knife met from
// below still does damage.
void Ball::Jump() {
  StartCoroutine(ReenableColliderLater());
  StartCoroutine(ImpulseAfterPhysicsStep());
}

engine::Routine Ball::ReenableColliderLater() {
  co_await engine::WaitForSeconds{JumpGuardDuration};
  // After an ordinary landing the collider was not switched off, so there this step merely ends
  // the guard.
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
  _prepareForJump = false;
}

engine::Routine Ball::ImpulseAfterPhysicsStep() {
  co_await engine::WaitForFixedUpdate{};
  // Damage can arrive between Jump and this physics step; a pinned ball must not be launched.
  if (_isDamaged) co_return;
  Zone* zone = _zone.Get();
  float force = _settings ? _settings->JumpForce : 0.0f;
  if (FeverRules::IsInAB() && zone && zone->InFeverMode()) force *= NewFeverJumpMultiplier;
  // The order of these steps matters. With a force of 10, a low jump gives 4, a classic fever at
  // cascade 0 then adds 6 to make 10, and the finish multiplier scales that whole sum. The
  // low-jump factor therefore does not shrink the fever bonus.
  if (IsLowJumping()) force *= LowJumpMultiplier;
  if (zone && !zone->ShouldUseNewFever()) UpdateFeverMode(force, false, true);
  if (zone && zone->InFeverMode())
    if (SoundsManager* sounds = PlayersSounds()) sounds->PlayFeverEnter();
  if (LaneFinishEntered()) force *= _inFinishJumpForceMultiplier;
  _lastJumpForce = force;
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    // Clearing the fall speed first makes the jump depend on the impulse alone, not on how far the
    // ball fell.
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    body->AddForce(engine::Vector3::up() * force, engine::ForceMode::Impulse);
  }
}

// The events fire on a change only, and before the flag flips, so a listener that reads
// InBallFeverMode still sees the old value.
void Ball::SetInBallFeverMode(bool on) {
  if (on && !_inBallFeverMode) FeverModeEnterEvent.Invoke();
  if (!on && _inBallFeverMode) FeverModeExitEvent.Invoke();
  _inBallFeverMode = on;
}

void Ball::UpdateFeverMode(float& jumpForce, bool disable, bool playStartParticle) {
  Zone* zone = _zone.Get();
  bool bonus = zone && zone->IsBonus();
  // The started flag is used up below, so outside a bonus lane the next launch ends the fever
  // unless the pole has started it again. A disable request wins even on a bonus lane.
  if (!disable && (_feverModeStarted || bonus)) {
    Pole* pole = LanePole();
    int cascade = pole ? std::min(pole->FeverCount(), Pole::MaxFeverCount) : 0;
    // A fever count of 2, if within the cap, adds (2 + 1) * 6 = 18; a count of 0 still adds 6.
    jumpForce += (cascade + 1) * FeverBonusPerStep;
    Play(_feverModePartice.Get());
    if (playStartParticle) Play(_feverModeStartPartice.Get());
    _feverModeStarted = false;
    if (EnvironmentSwitchVariant* environment = PlayersEnvironment()) environment->SetFeverMode();
    SetInBallFeverMode(true);
    return;
  }
  if (engine::ParticleSystem* fever = _feverModePartice.Get()) fever->Stop();
  // The player's environment look takes the water with it; other lanes' fevers leave the scene alone.
  if (EnvironmentSwitchVariant* environment = PlayersEnvironment()) environment->UnsetFeverMode(this);
  SetInBallFeverMode(false);
}

bool Ball::IsLowJumping() const {
  Zone* zone = _zone.Get();
  if (!zone || zone->IsYours()) return false;
  LevelManager* levelManager = LevelManager::Instance();
  LevelEnvironment* environment = levelManager ? levelManager->CurrentLevelEnvironment() : nullptr;
  Zone* yours = environment ? environment->YourZone() : nullptr;
  Finish* yourFinish = yours ? yours->GetFinish() : nullptr;
  if (!yourFinish || !yourFinish->Entered()) return false;
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  // Without a detector the opponent counts as beaten once the player's finish is entered.
  return !(detector && detector->IsOpponentEnteredFinishFirst());
}

void Ball::ReceiveDamage(Knife* knife) {
  if (LaneFinishEntered() || _isDamaged) return;
  // The exit event is raised and the flag cleared here, so the later UpdateFeverMode call finds no
  // fever and does not raise it twice.
  if (_inBallFeverMode) FeverModeExitEvent.Invoke();
  _inBallFeverMode = false;
  _isDamaged = true;
  Play(_explosionParticle.Get());
  if (Pole* pole = LanePole()) pole->SetFeverCount(0);
  if (Zone* lane = _zone.Get(); lane && lane->IsYours()) {
    VibrationManager::OnHeavyImpact();
    // A new player sees at once what a knife into the own ball does: the vignette holds while the lane
    // waits to take its knives back.
    if (DamageScreen* damageScreen = DamageScreen::Instance()) damageScreen->Show(1.0f, DamageScreenHold);
    if (TextFeedback* text = TextFeedback::Instance()) {
      text->HideFeedbackAboutHitsProgress();
      text->HideText(TextFeedbackChannelType::SecondChannel);
    }
  }

  // Damage without a knife leaves the ball unpinned.
  if (knife) {
    Pole* pole = LanePole();
    engine::Vector3 pin = knife->transform().position();
    // One forward step away from the pole: with the pole at z 0 and a knife facing z 1, the pin is
    // at -1, and PinTo stops around -1.2.
    pin.z = (pole ? pole->transform().position().z : pin.z) - knife->transform().forward().z;
    _pinRoutine = StartCoroutine(PinTo(pin));
  }
  if (engine::TrailRenderer* trail = _trail.Get()) trail->Emitting = false;

  Zone* zone = _zone.Get();
  if (zone && !zone->ShouldUseNewFever()) {
    // A throwaway value, needed because UpdateFeverMode takes a reference; no jump follows.
    float force = _settings ? _settings->JumpForce : 0.0f;
    UpdateFeverMode(force, true, true);
  } else if (zone) {
    if (IFeverManager* fever = zone->GetFeverManager()) fever->OnBallDamaged();
  }
  if (SoundsManager* sounds = PlayersSounds()) sounds->PlayBallDamage();
  if (zone && zone->IsYours() && HoldTutorialManager::IsInAB()) ShowSadBubble();
  DamagedEvent.Invoke();
}

void Ball::ShowSadBubble() {
  EmojiconTooltip* bubble = EmojiconTooltip::Instance();
  if (!bubble) return;
  // Beside the ball towards the camera, whichever way the ball has turned.
  bubble->transform().SetPosition(transform().position() + engine::Vector3(-1.6f, 0.5f, 0.0f));
  bubble->Show(EmojiconReactionType::Sad);
}

engine::Routine Ball::PinTo(engine::Vector3 pin) {
  // The ball is drawn towards a point just short of the pin and stops there.
  engine::Vector3 rest = pin - engine::Vector3(0.0f, 0.0f, PinBackOff);
  bool face = ABTesting::HasCohorts(ABCohort::FaceAndLeaderboard);
  while ((transform().position() - rest).magnitude() > PinReach) {
    engine::Vector3 next = engine::Vector3::MoveTowards(transform().position(), rest, PinSpeed * engine::Time::deltaTime);
    // The height snaps to the pin on the first frame, so the glide is seen in x and z only.
    next.y = pin.y;
    transform().SetPosition(next);
    // The body is still dynamic during the glide, so the speed gravity adds is cleared every
    // frame.
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetVelocity(engine::Vector3::zero());
    if (!face) transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    if (engine::ParticleSystem* start = _feverModeStartPartice.Get())
      start->transform().SetEulerAngles({180.0f, 150.0f, -90.0f});
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForFixedUpdate{};
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    // From here on forces, including the gravity from FixedUpdate, no longer move the ball.
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
  }
}

// With a null target nothing happens and the callback is not called; the same holds if the target
// disappears during the flight.
void Ball::JumpTo(engine::Transform* target, std::function<void()> callback) {
  if (!target) return;
  StartCoroutine(JumpToRoutine(engine::Ref<engine::GameObject>(&target->gameObject()), std::move(callback)));
}

engine::Routine Ball::JumpToRoutine(engine::Ref<engine::GameObject> target, std::function<void()> callback) {
  co_await engine::WaitForFixedUpdate{};
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
  }
  auto horizontalSqr = [this, &target] {
    engine::Vector3 d = target->transform().position() - transform().position();
    return d.x * d.x + d.z * d.z;
  };
  if (!target) co_return;
  float start = horizontalSqr();
  float d = start;
  while (target && d > JumpToReachSqr) {
    // Read anew each frame, so a moving target is followed.
    engine::Vector3 goal = target->transform().position();
    engine::Vector3 here = transform().position();
    engine::Vector3 flat = engine::Vector3::MoveTowards({here.x, 0.0f, here.z}, {goal.x, 0.0f, goal.z},
                                                        JumpToSpeed * engine::Time::deltaTime);
    // Progress is taken from squared distances, so it runs ahead of the path: halfway, with start
    // 16 and d 4, the curve is asked for 1 - 4/16 = 0.75.
    float offset = _jumpToFinishCurve && start > 0.0f ? _jumpToFinishCurve(1.0f - d / start) : 0.0f;
    transform().SetPosition({flat.x, goal.y + offset, flat.z});
    transform().SetRotation(target->transform().rotation());
    d = horizontalSqr();
    co_await engine::NextFrame{};
  }
  if (!target) co_return;
  // Closes the last gap of up to 0.05 units. The body is left kinematic when the callback runs.
  transform().SetPosition(target->transform().position());
  if (callback) callback();
}

}  // namespace spire
