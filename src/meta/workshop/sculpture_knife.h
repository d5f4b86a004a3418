#pragma once
// One carving knife: it strikes the rock in bursts from a rest point beside the rock's surface, follows
// the carved surface inwards, and gathers round the point the player taps.
#include <functional>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class ParticleSystem;
}

namespace spire {

class Sculpture;
class SculptureKnives;
struct SculptureColorSettings;

class SculptureKnife : public engine::Component {
 public:
  // Set by the knife's template.
  std::function<engine::ParticleSystem*(engine::Vector3 position)> hitParticle;  // sparks made at a world point
  engine::Ref<engine::ParticleSystem> upgradeParticle;
  float hitDistance = 1.2f;
  float hitDuration = 0.12f;
  float resetAfterHitDuration = 0.2f;
  const SculptureColorSettings* colorSettings = nullptr;

  // The damage of one hit: the upgrades' power, truncated.
  int DamageHP() const;
  int remainingKnifeHP() const { return _remainingKnifeHP; }
  bool IsHitting() const { return _hitPlaying; }
  engine::Vector3 directionFromPivot() const { return _directionFromPivot; }
  engine::Vector3 defaultPosition() const { return _defaultPosition; }

  void Hit();
  void ChangeRandomPosition();
  void UpdateRandomPosition(bool newRandom);
  void SetControlPosition();
  void OnUpgrade();

  void Start() override;

 private:
  engine::Routine Work();
  void LookAtPivot();
  void ApplyHit();

  engine::Ref<Sculpture> _sculpture;
  engine::Ref<SculptureKnives> _knives;
  engine::Vector3 _sculpturePivot;
  engine::Vector3 _defaultPosition;
  engine::Vector3 _directionFromPivot;
  engine::Tween _hitSequence;
  engine::Tween _rotateTween;
  bool _hitPlaying = false;
  int _remainingKnifeHP = 0;
};

}  // namespace spire
