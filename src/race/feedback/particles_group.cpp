/*
 * Passes play, stop and clear on to one root particle system, and does nothing when there is none.
 */
#include "race/feedback/particles_group.h"

#include "platform/render/particle_system.h"
#include "platform/scene/transform.h"

namespace spire {

void ParticlesGroup::Configure(engine::ParticleSystem* rootParticle) { _rootParticle = rootParticle; }

void ParticlesGroup::Awake() {
  _initialPosition = transform().localPosition();
  _initialRotation = transform().localRotation();
  _initialScale = transform().localScale();
  // A root given through Configure before Awake is kept; otherwise the system on this same object
  // is taken, if it has one.
  if (!_rootParticle) _rootParticle = GetComponent<engine::ParticleSystem>();
}

void ParticlesGroup::PlayAll() {
  if (engine::ParticleSystem* root = _rootParticle.Get()) root->Play(true);
}

void ParticlesGroup::StopAll() {
  if (engine::ParticleSystem* root = _rootParticle.Get()) root->Stop(true);
}

void ParticlesGroup::ClearAll() {
  if (engine::ParticleSystem* root = _rootParticle.Get()) root->Clear(true);
}

}  // namespace spire
