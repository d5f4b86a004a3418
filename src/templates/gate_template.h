#pragma once
// Builds a lane's ball gates: a glowing bar across the climb with the new ball type's look floating
// beside it, sparkles, and the trigger the ball passes.
#include <vector>

#include "templates/ball_types.h"
#include "templates/gate_description.h"

namespace engine {
class Transform;
}

namespace spire::GateTemplate {

// `ballZ` is where the lane's ball climbs, in the lane's frame.
void BuildGates(const std::vector<GateDescription>& gates, const BallTypes& ballTypes, float ballZ,
               engine::Transform* lane);

}  // namespace spire::GateTemplate
