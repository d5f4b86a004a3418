#pragma once
// The ball types of assets/balls.json (a soft beach ball, a hard football, ...), by name.
#include <map>
#include <memory>
#include <string>

#include "race/ball/ball_settings.h"

namespace spire {

using BallTypes = std::map<std::string, std::shared_ptr<const BallSettings>>;

// Throws AssetError naming the file and the field.
BallTypes ReadBallTypes(const std::string& path, const std::string& displayName);

}  // namespace spire
