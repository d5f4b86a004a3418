#pragma once
// The statue hidden in the rock. Its shape colliders and body exist only for the rock's border test;
// when the rock is carved away it spins up in place and sparkles.
#include <functional>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace spire {

class Statue : public engine::Component {
 public:
  static constexpr float RiseHeight = 5.0f;
  static constexpr float RiseSeconds = 1.0f;  // each way
  static constexpr int Turns = 4;

  int index = 0;
  // The ready particle template: a burst made at a world point.
  std::function<engine::ParticleSystem*(engine::Vector3 position)> readyParticle;

  int Index() const { return index; }
  // Rises to RiseHeight and back while turning four times about the vertical axis.
  void CurrectRotation();

  void Start() override;

 private:
  engine::Routine DropBorderShapes();

  engine::Quaternion _correctRotation;
};

}  // namespace spire
