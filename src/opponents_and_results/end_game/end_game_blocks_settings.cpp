/*
 * Chooses the angle step and colour group of a look, walking through the pairs from run to run.
 * Init advances the index kept in PlayerPrefs, saves it and splits it in two; the getters call
 * Init themselves and fall back to no colours and 0 when it fails.
 */
#include "opponents_and_results/end_game/end_game_blocks_settings.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

namespace {
// Lives as long as the program because GetNextColorsGroup returns a reference.
const std::vector<engine::Color> NoColors;
}

EndGameBlocksSettings::EndGameBlocksSettings(EndGameBlockTemplate blocksTemplate, std::vector<float> deltaAngles,
                                             std::vector<EndGameBlocksColorsGroup> colorsGroups, float rotationSpeed)
    : _blocksTemplate(std::move(blocksTemplate)),
      _deltaAngles(std::move(deltaAngles)),
      _colorsGroups(std::move(colorsGroups)),
      _rotationSpeed(rotationSpeed) {}

bool EndGameBlocksSettings::Init(int settingsIndex) {
  if (_initialized) return true;
  const std::string key = KeyPrefix + std::to_string(settingsIndex);
  const int last = std::max(-1, engine::PlayerPrefs::GetInt(key, -1));
  const int groups = static_cast<int>(_colorsGroups.size());
  const int combos = static_cast<int>(_deltaAngles.size()) * groups;
  // Widened so that adding 1 to a huge stored index can't overflow. With 2 angles and 3 groups, 5
  // wraps to 0.
  const int next = combos > 0 ? static_cast<int>((static_cast<long long>(last) + 1) % combos) : last + 1;
  engine::PlayerPrefs::SetInt(key, next);
  engine::PlayerPrefs::Save();
  // Angle steps outer, colour groups inner; settings without either have no pair at all.
  if (combos <= 0) {
    engine::Debug::LogError(InitError);
    return false;
  }
  // With 3 groups, pair 4 is angle 1 and group 1.
  _nextDeltaAngleIndex = next / groups;
  _nextColorsGroupIndex = next % groups;
  _initialized = true;
  return true;
}

const std::vector<engine::Color>& EndGameBlocksSettings::GetNextColorsGroup(int settingsIndex) {
  return Init(settingsIndex) ? _colorsGroups[static_cast<size_t>(_nextColorsGroupIndex)].colors : NoColors;
}

float EndGameBlocksSettings::GetNextDeltaAngle(int settingsIndex) {
  return Init(settingsIndex) ? _deltaAngles[static_cast<size_t>(_nextDeltaAngleIndex)] : 0.0f;
}

}  // namespace spire
