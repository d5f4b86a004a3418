#pragma once
// A gravity of its own for one body: a force added every physics step, acceleration by default.
#include "platform/math/vector.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class CustomGravity : public engine::Component {
 public:
  void Configure(engine::Rigidbody* body) { _body = body; }

  engine::Vector3 force{0.0f, -9.81f, 0.0f};
  engine::ForceMode forceMode = engine::ForceMode::Acceleration;

  engine::Rigidbody* Body() const { return _body.Get(); }
  void SetYGravity(float y) { force.y = y; }

  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> _body;
};

}  // namespace spire
