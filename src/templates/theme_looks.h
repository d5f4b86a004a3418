#pragma once
// The colours of the scenery themes as read from assets/themes.json: fog, sky, pole and ground of each
// theme and the fever look. The environment sets themselves are built by EnvironmentSets.
#include <string>

#include "race/themes/environment_switch_variant.h"

namespace spire {

// Throws AssetError naming the file and the field.
EnvironmentSwitchVariant::Looks ReadThemeLooks(const std::string& path, const std::string& displayName);

}  // namespace spire
