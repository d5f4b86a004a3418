/*
 * Creates swaying coins on ranges of knife steps and hands them to the fever magnet as the knife
 * count reaches them. Awake checks the cohort, converts the knife targets to the coins' parent
 * frame and builds the coins. Update then moves the waiting coins along a sine or starts their
 * collection, while a thrown knife replays the magnet effect during fever. Configure has to run
 * before Awake, which reads the parts only once.
 */
#include "opponents_and_results/wallet/coins_chunk_animated.h"

#include <cmath>
#include <cstdlib>

#include "foundation/ab_testing.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "platform/core/random.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
constexpr float RadToDeg = 57.29578f;
constexpr float MagnetParticleAhead = 5.3f;
}  // namespace

void CoinsChunkAnimated::Configure(const Parts& parts) {
  _zone = parts.zone;
  _coinTemplate = parts.coinTemplate;
  _lowestPoint = parts.lowestPoint ? &parts.lowestPoint->gameObject() : nullptr;
  _magnetParticle = parts.magnetParticle;
  _phaseShift = parts.phaseShift;
  _maxShift = parts.maxShift;
  _horiznontalSpeed = parts.horiznontalSpeed;
  _chunks = parts.chunks;
}

void CoinsChunkAnimated::Awake() {
  if (!ABTesting::HasCohorts(ABCohort::FeverCoins)) {
    SetEnabled(false);
    engine::GameObject::Destroy(this);
    return;
  }
  Zone* zone = _zone.Get();
  engine::GameObject* lowest = _lowestPoint.Get();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!zone || !lowest || !knives || !_coinTemplate) return;
  zone->KnifeThrowEvent.Subscribe(this, [this] { OnKnifeThrown(); });
  for (engine::Vector3 target : knives->TargetsPositions())
    _hitPositions.push_back(lowest->transform().InverseTransformPoint(target + engine::Vector3{0.0f, 0.0f, -1.0f}));

  const float now = engine::Time::time;
  const int steps = static_cast<int>(_hitPositions.size());
  // Ranges are clipped to the lane: with 10 steps, (8, 12) fills steps 8 and 9.
  for (auto [first, last] : _chunks) {
    float r = engine::Random::Range(1.0f, 2.0f);
    for (int i = std::max(first, 0); i <= last && i < steps; ++i) {
      CollectibleHUDCollector* coin =
          _coinTemplate(&lowest->transform(), lowest->transform().TransformPoint(SwayPosition(i, now)),
                        lowest->transform().rotation());
      // The spinning child gets a start angle that grows with the step. With r 1.5, a phase shift
      // of 0.6 and step 2 that is 1.8 radians, about 103 degrees.
      if (coin->transform().childCount() > 0)
        coin->transform().GetChild(0)->SetLocalRotation(
            engine::Quaternion::Euler(0.0f, r * _phaseShift * static_cast<float>(i) * RadToDeg, 0.0f));
      // Elapsed starts at the time used for the first pose, so Update continues the same sine
      // without a jump.
      _coins.push_back({coin, i, now});
    }
  }
}

engine::Vector3 CoinsChunkAnimated::SwayPosition(int step, float time) const {
  // The phase shift is a time offset, so the speed scales it too: at speed 2 and shift 0.6,
  // neighbouring steps are 1.2 radians apart. The sway stays within _maxShift on either side of
  // the target.
  float sway = std::sin(_horiznontalSpeed * (time + _phaseShift * static_cast<float>(step))) * _maxShift;
  return _hitPositions[step] + engine::Vector3{sway, 0.0f, 0.0f};
}

void CoinsChunkAnimated::Update() {
  Zone* zone = _zone.Get();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!knives) return;
  const int k = knives->AllKnivesCount();
  const bool inFever = zone->InFeverMode();
  for (Coin& entry : _coins) {
    const int i = entry.step;
    CollectibleHUDCollector* coin = entry.coin.Get();
    // Only the coins of the step about to be taken and the one after it are pulled in.
    if (coin && i >= k - 1 && std::abs(i + 1 - k) <= 1 && inFever) coin->CollectWithMagnet(_hitPositions[i].x);
    // Swaying stops for a collected coin, or it would overwrite the magnet's slide and the flight.
    // It also stops once the step is at or below k - 1: with 5 knives, step 4 holds still and step
    // 5 still sways.
    if (!coin || coin->IsCollected() || i <= k - 1) continue;
    entry.elapsed += engine::Time::deltaTime;
    coin->transform().SetLocalPosition(SwayPosition(i, entry.elapsed));
  }
}

void CoinsChunkAnimated::OnKnifeThrown() {
  Zone* zone = _zone.Get();
  engine::ParticleSystem* particle = _magnetParticle.Get();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  Knife* current = knives ? knives->Current() : nullptr;
  if (!zone || !zone->InFeverMode() || !particle || !current) return;
  particle->transform().SetPosition(current->transform().position() + engine::Vector3{0.0f, 0.0f, MagnetParticleAhead});
  // Stopping first lets a throw restart an effect still playing from the previous one.
  particle->Stop(true, true);
  particle->Play();
}

}  // namespace spire
