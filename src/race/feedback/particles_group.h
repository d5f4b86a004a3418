#pragma once
// An effect with its children played as one, remembering where it was placed when created so a pooled
// group can be put back under its owner.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class ParticleSystem;
}

namespace spire {

class ParticlesGroup : public engine::Component {
 public:
  // The root effect; its children play with it.
  void Configure(engine::ParticleSystem* rootParticle);

  void Awake() override;

  void PlayAll();
  void StopAll();
  void ClearAll();

  engine::Vector3 InitialPosition() const { return _initialPosition; }
  engine::Quaternion InitialRotation() const { return _initialRotation; }
  engine::Vector3 InitialScale() const { return _initialScale; }

 private:
  engine::Ref<engine::ParticleSystem> _rootParticle;
  engine::Vector3 _initialPosition;
  engine::Quaternion _initialRotation;
  engine::Vector3 _initialScale{1.0f, 1.0f, 1.0f};
};

}  // namespace spire
