#pragma once
// The scenery around the lanes, one set per theme: spheres and arches (abstract), islands of cone trees
// and rocks (forest), box buildings (city), a pitch with goal posts and stands (football), gold arches and
// floating coins (bonus). Props stand behind and beside the lanes, never between them and the camera.
#include "race/themes/environment_switch_variant.h"

namespace engine {
class Transform;
}

namespace spire::EnvironmentSets {

// Builds the five sets under `parent`, each hidden until a theme shows it, and hands them to `looks`.
void Build(engine::Transform* parent, EnvironmentSwitchVariant::Looks& looks);

}  // namespace spire::EnvironmentSets
