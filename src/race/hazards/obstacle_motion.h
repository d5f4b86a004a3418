#pragma once
// The endless motion obstacles and their movers share: to the end point's local pose, rest, back to
// the start point's, rest; turns go through the full angle, not the shortest way.
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace spire::ObstacleMotion {

// Puts `moving` at the start pose and starts the loop; the sequence dies with `moving`'s object.
engine::Sequence Start(engine::Transform& moving, const engine::Transform& startPoint,
                       const engine::Transform& endPoint, float duration, float pause);

}  // namespace spire::ObstacleMotion
