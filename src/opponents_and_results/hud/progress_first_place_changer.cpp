/*
 * Toggles two indicator objects as opposites and uses the first one's active flag as the stored
 * state.
 */
#include "opponents_and_results/hud/progress_first_place_changer.h"

#include "platform/scene/game_object.h"

namespace spire {

void ProgressFirstPlaceChanger::Configure(engine::GameObject* firstPlaceIndicator,
                                          engine::GameObject* otherPlaceIndicator) {
  _firstPlaceIndicator = firstPlaceIndicator;
  _otherPlaceIndicator = otherPlaceIndicator;
}

void ProgressFirstPlaceChanger::SetFirstPlace(bool isFirst) {
  if (engine::GameObject* first = _firstPlaceIndicator.Get()) first->SetActive(isFirst);
  if (engine::GameObject* other = _otherPlaceIndicator.Get()) other->SetActive(!isFirst);
}

bool ProgressFirstPlaceChanger::IsFirstPlace() const {
  // With no first-place indicator this returns false, even after SetFirstPlace(true), because no
  // separate flag is kept.
  const engine::GameObject* first = _firstPlaceIndicator.Get();
  return first && first->activeSelf();
}

}  // namespace spire
