/*
 * Matches colours to child bars by index on waking, so the colours must be set before then.
 */
#include "opponents_and_results/hud/progress_group_color_changer.h"

#include "opponents_and_results/hud/progress_color_changer.h"
#include "platform/scene/game_object.h"

namespace spire {

void ProgressGroupColorChanger::Awake() {
  const std::vector<ProgressColorChanger*> bars = gameObject().GetComponentsInChildren<ProgressColorChanger>(true);
  // The shorter list ends the loop: with three bars and two colours, the third bar keeps its own.
  for (size_t i = 0; i < bars.size() && i < _colors.size(); ++i) bars[i]->SetColor(_colors[i]);
}

}  // namespace spire
