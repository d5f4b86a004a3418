#pragma once
// Builds a lane's hazards from their descriptions: obstacle sets (container, motion points, the moving
// obstacle and its look) and dangerous areas with their sliding safe parts. In the lane's frame a knife
// flies along +z at x = 0 towards the pole at z = 0.
#include <vector>

#include "templates/hazard_description.h"

namespace engine {
class Transform;
}

namespace spire {

class DangerousAreas;
class Obstacles;

namespace HazardTemplate {

// None when the list is empty.
Obstacles* BuildObstacles(const std::vector<ObstacleDescription>& obstacles, engine::Transform* lane);
DangerousAreas* BuildDangerousAreas(const std::vector<DangerousAreaDescription>& areas, engine::Transform* lane,
                                    bool isYours);

}  // namespace HazardTemplate
}  // namespace spire
