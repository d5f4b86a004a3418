/*
 * Runs one knife through an endless cycle of bursts: choose a direction, rest above the surface
 * there, thrust, damage the rock, draw back. Work sets the pace and waits on _hitPlaying, while
 * the tweens move the knife and call ApplyHit when a thrust ends. Bursts, the surface ray and taps
 * share the rest point _defaultPosition, so whoever changes it decides where the next thrust
 * starts. A tap breaks in through ControlStartedEvent and replaces the running thrust, while the
 * coroutine simply goes on waiting for the new one.
 */
#include "meta/workshop/sculpture_knife.h"

#include <vector>

#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/tutorial_hands_controller.h"
#include "meta/upgrades/upgrade_center.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_color_settings.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/statues_helper.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

using engine::Vector3;

namespace {

constexpr float TurnSeconds = 0.1f;
constexpr float SurfaceRayLength = 20.0f;
constexpr float HitParticleSeconds = 5.0f;
// A carved-through rock could send the knife round and round; after this many fresh directions it stays.
constexpr int MaxDirectionChoices = 8;

// Draws points from the enclosing cube until one lies within the ball, which keeps the spread
// even; about half of the draws (π/6) pass, so the loop is short.
Vector3 InsideUnitSphere() {
  while (true) {
    const Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

// Carving waits for the workshop's onboarding step and for the forced upgrade tutorial.
bool CarvingHeld() {
  return Onboarding::LastCompletedStep() < static_cast<int>(OnboardingStepType::_2_IntroduceWorkshop) ||
         TutorialHandsController::GamePaused();
}

}  // namespace

int SculptureKnife::DamageHP() const { return static_cast<int>(UpgradeCenter::Power()); }

void SculptureKnife::Start() {
  _sculpture = engine::FindObjectOfType<Sculpture>();
  _knives = SculptureKnives::Instance();
  if (Sculpture* rock = _sculpture.Get()) _sculpturePivot = rock->transform().position();
  _defaultPosition = transform().position();
  if (SculptureKnives* knives = _knives.Get())
    knives->ControlStartedEvent.Subscribe(this, [this] { SetControlPosition(); });
  if (UpgradeCenter* center = UpgradeCenter::Instance()) center->UpgradeEvent.Subscribe(this, [this] { OnUpgrade(); });
  StartCoroutine(Work());
}

engine::Routine SculptureKnife::Work() {
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  ChangeRandomPosition();
  while (true) {
    SculptureKnives* knives = _knives.Get();
    // Drawn once per burst, so a range changed by an upgrade takes effect from the next burst.
    const float period = knives ? knives->hitPeriodRange.RandomValueInRange() : 1.0f;
    // The integer range leaves out its upper end, hence the + 1: limits of 2 and 4 give 2, 3 or 4
    // hits.
    const int count = knives ? engine::Random::Range(knives->hitCountRange.min, knives->hitCountRange.max + 1) : 1;
    for (int i = 0; i < count;) {
      while (CarvingHeld()) co_await engine::NextFrame{};
      co_await engine::WaitForSeconds{period};
      Hit();
      while (_hitPlaying) co_await engine::NextFrame{};
      if (_remainingKnifeHP > 0) break;  // a miss, or parts destroyed with overkill left: the burst ends
      ++i;
    }
    // Looked up again because the object may have gone during the waits above. While a tap holds
    // control the knife stays by the tapped point.
    knives = _knives.Get();
    if (!knives || !knives->IsControlling()) ChangeRandomPosition();
  }
}

void SculptureKnife::ChangeRandomPosition() {
  UpdateRandomPosition(true);
  transform().SetPosition(_defaultPosition);
}

// With newRandom the direction is chosen afresh, away from those of the other knives. Without it
// the direction is kept and only the surface is measured again, which is how the knife follows the
// carving inwards. If the ray meets nothing, the old rest point stays.
void SculptureKnife::UpdateRandomPosition(bool newRandom) {
  Sculpture* rock = _sculpture.Get();
  SculptureKnives* knives = _knives.Get();
  if (!rock || !knives) return;
  for (int choice = 0; choice < MaxDirectionChoices; ++choice) {
    if (newRandom) {
      std::vector<Vector3> others;
      for (SculptureKnife* knife : knives->Knives())
        if (knife != this) others.push_back(knife->_directionFromPivot);
      _directionFromPivot = rock->GetFarthestLocalPoint(others).normalized();
      if (_directionFromPivot == Vector3{}) return;
    }
    const Vector3 origin = _sculpturePivot + _directionFromPivot * SurfaceRayLength;
    engine::RaycastHit hit;
    // Without this the ray could meet colliders where they stood at the last physics step.
    engine::Physics::SyncTransforms();
    if (!engine::Physics::Raycast(origin, -_directionFromPivot, &hit, SurfaceRayLength, knives->sculptureLayerMask,
                                  engine::QueryTriggerInteraction::Ignore))
      return;
    if (hit.distance > Vector3::Distance(origin, _sculpturePivot)) {  // the near side is carved through
      newRandom = true;
      continue;
    }
    // For a unit direction and the default distances the knife rests 1.5 from the surface and
    // thrusts 1.2, so its origin stops 0.3 short of it.
    _defaultPosition = hit.point + _directionFromPivot * knives->distanceFromSculpture;
    LookAtPivot();
    return;
  }
}

void SculptureKnife::SetControlPosition() {
  SculptureKnives* knives = _knives.Get();
  if (!knives) return;
  // The old thrust goes first, so that its end cannot apply a hit begun from the previous place.
  _hitSequence.Kill();
  _hitPlaying = false;
  // The offset keeps the knives from gathering in one spot. It also varies the length: a unit
  // direction becomes 0.5 to 1.5 long, so at distance 1.5 a knife rests 0.75 to 2.25 from the
  // tapped point.
  _directionFromPivot = knives->ControlDirectionFromPivot + InsideUnitSphere() * 0.5f;
  _defaultPosition = knives->controlColliderPosition + _directionFromPivot * knives->distanceFromSculpture;
  transform().SetPosition(_defaultPosition);
  transform().SetRotation(engine::Quaternion::LookRotation(_sculpturePivot - _defaultPosition));
  Hit();
  // Also stops a turn still running from before the tap, which would overwrite the rotation just
  // set.
  LookAtPivot();
}

void SculptureKnife::LookAtPivot() {
  const Vector3 towards = _sculpturePivot - _defaultPosition;
  // A knife resting on the pivot has no direction to face, so it keeps its rotation.
  if (towards.sqrMagnitude() < 1e-10f) return;
  _rotateTween.Kill();
  _rotateTween = engine::DORotateQuaternion(transform(), engine::Quaternion::LookRotation(towards), TurnSeconds)
                     .SetTarget(&gameObject());
}

void SculptureKnife::Hit() {
  _hitSequence.Kill();
  _hitPlaying = true;
  transform().SetPosition(_defaultPosition);
  // The thrust goes where the knife will face once its turn ends.
  const Vector3 towards = (_sculpturePivot - _defaultPosition).normalized();
  _hitSequence = engine::DOMove(transform(), _defaultPosition + towards * hitDistance, hitDuration)
                     .SetEase(engine::Ease::InQuad)
                     .SetTarget(&gameObject())
                     .OnComplete([this] {
                       // ApplyHit comes before the return tween is made, because it may move the
                       // rest point: the knife then draws back to the new place, not to the one it
                       // struck from.
                       ApplyHit();
                       _hitSequence = engine::DOMove(transform(), _defaultPosition, resetAfterHitDuration)
                                          .SetEase(engine::Ease::OutQuad)
                                          .SetTarget(&gameObject())
                                          .OnComplete([this] { _hitPlaying = false; });
                     });
}

void SculptureKnife::ApplyHit() {
  Sculpture* rock = _sculpture.Get();
  // A missing rock counts as a miss, and the 1 ends the burst in Work.
  _remainingKnifeHP = rock ? rock->ReceiveHit(*this) : 1;
  UpdateRandomPosition(false);
  if (!hitParticle) return;
  if (engine::ParticleSystem* sparks = hitParticle(transform().position())) {
    const int ready = static_cast<int>(StatuesHelper::ReadyStatuesIndeces().size());
    if (colorSettings) {
      sparks->StartColor = SculptureColorSettings::HitColor(colorSettings->hitParticleInnerColors, ready);
      sparks->StartColor2 = SculptureColorSettings::HitColor(colorSettings->hitParticleRimColors, ready);
    }
    sparks->Play();
    engine::GameObject::Destroy(&sparks->gameObject(), HitParticleSeconds);
  }
}

void SculptureKnife::OnUpgrade() {
  if (engine::ParticleSystem* particle = upgradeParticle.Get()) particle->Play();
}

}  // namespace spire
