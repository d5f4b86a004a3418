#pragma once
// One look of the first-generation tower: a block template, the angle steps between neighbouring blocks
// and the colour groups. Each tower takes the next (angle step, colour group) pair, stored under
// "EndGameBlocksLastIndex_Settings_" + the settings index; the pair moves on once per run of the program.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace engine {
class Transform;
}

namespace spire {

class EndGameBlock;

// Creates one block under the tower.
using EndGameBlockTemplate = std::function<EndGameBlock*(engine::Transform* parent)>;

struct EndGameBlocksColorsGroup {
  std::vector<engine::Color> colors;
};

class EndGameBlocksSettings {
 public:
  static constexpr const char* KeyPrefix = "EndGameBlocksLastIndex_Settings_";
  static constexpr const char* InitError = "Cannot initialize end game blocks settings";

  EndGameBlocksSettings(EndGameBlockTemplate blocksTemplate, std::vector<float> deltaAngles,
                        std::vector<EndGameBlocksColorsGroup> colorsGroups, float rotationSpeed);

  // Picks this run's pair for settings `settingsIndex`; later calls return at once. False (logged) when the
  // settings have no angle step or no colour group.
  bool Init(int settingsIndex);
  // The chosen colour group and angle step (Init first).
  const std::vector<engine::Color>& GetNextColorsGroup(int settingsIndex);
  float GetNextDeltaAngle(int settingsIndex);

  const EndGameBlockTemplate& blocksTemplate() const { return _blocksTemplate; }
  // Degrees per second the template's blocks (and the chest on them) turn.
  float rotationSpeed() const { return _rotationSpeed; }

 private:
  EndGameBlockTemplate _blocksTemplate;
  std::vector<float> _deltaAngles;
  std::vector<EndGameBlocksColorsGroup> _colorsGroups;
  float _rotationSpeed = 0.0f;
  int _nextDeltaAngleIndex = -1;
  int _nextColorsGroupIndex = -1;
  bool _initialized = false;
};

}  // namespace spire
