/*
 * Drives a knife's sparks, fire and fever trail, each of which may be absent. UpdateStrength
 * stores the burst size that ShowSparks emits, so it has to run first for the sparks to match the
 * fever progress.
 */
#include "race/knives/knife_particle_player.h"

#include <algorithm>
#include <cmath>

#include "platform/render/particle_system.h"

namespace spire {

void KnifeParticlePlayer::Configure(const Parts& parts) {
  _sparks = parts.sparks;
  _fire = parts.fire;
  _feverTrail = parts.feverTrail;
  _particleProgress = parts.particleProgress;
}

void KnifeParticlePlayer::ShowSparks() {
  if (engine::ParticleSystem* sparks = _sparks.Get()) sparks->Emit(_sparkBurstCount);
}

void KnifeParticlePlayer::HideSparks() {
  if (engine::ParticleSystem* sparks = _sparks.Get()) sparks->Stop(true, false);
}

void KnifeParticlePlayer::ShowFeverEffects() {
  _feverEffectsShown = true;
  if (engine::ParticleSystem* fire = _fire.Get()) fire->Play();
  if (engine::ParticleSystem* trail = _feverTrail.Get()) trail->Play();
}

void KnifeParticlePlayer::HideFeverEffects() {
  _feverEffectsShown = false;
  if (engine::ParticleSystem* fire = _fire.Get()) fire->Stop();
  if (engine::ParticleSystem* trail = _feverTrail.Get()) trail->Stop();
}

void KnifeParticlePlayer::UpdateStrength(float feverProgress, bool isYours) {
  if (_particleProgress.empty()) return;
  int last = static_cast<int>(_particleProgress.size()) - 1;
  // Rounding down keeps the last step for full progress: with 5 steps, 0.6 gives index 2 and 1.0
  // gives 4. The clamp catches progress outside 0 to 1.
  int index = std::clamp(static_cast<int>(std::floor(last * feverProgress)), 0, last);
  _sparkBurstCount = _particleProgress[index].sparkBurstCount;
  // Spark size changes on both sides, the fire rate on the player's alone.
  if (!isYours) return;
  if (engine::ParticleSystem* fire = _fire.Get()) fire->RateOverTime = _particleProgress[index].fireEmissionCount;
}

}  // namespace spire
