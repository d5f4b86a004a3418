/*
 * Starts and stops three particle effects as one, skipping any whose reference is empty so the
 * others still play.
 */
#include "race/feedback/win_anim_player.h"

#include "platform/render/particle_system.h"

namespace spire {

void WinAnimPlayer::Configure(const std::array<engine::ParticleSystem*, 3>& threeSources) {
  // All three slots are replaced; a null entry leaves its slot silent.
  for (size_t i = 0; i < threeSources.size(); ++i) _threeSources[i] = threeSources[i];
}

void WinAnimPlayer::Play() {
  for (engine::Ref<engine::ParticleSystem>& source : _threeSources)
    if (engine::ParticleSystem* effect = source.Get()) effect->Play(true);
}

void WinAnimPlayer::Stop() {
  for (engine::Ref<engine::ParticleSystem>& source : _threeSources)
    if (engine::ParticleSystem* effect = source.Get()) effect->Stop(true);
}

}  // namespace spire
