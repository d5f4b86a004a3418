#pragma once
// An endless back-and-forth float of the object along `direction`, for pointers and badges that should
// catch the eye.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace spire {

class FloatingAnimation : public engine::Component {
 public:
  engine::Vector3 direction{0.0f, 0.0f, 1.0f};
  float moveAmount = 1.0f;
  float stepDuration = 0.6f;
  engine::Ease easeType = engine::Ease::InCubic;

  void Start() override;
};

}  // namespace spire
