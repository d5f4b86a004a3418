#include "meta/workshop/sculpture_unlock_popup_image_selector.h"

#include "meta/workshop/statues_helper.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace spire {

void SculptureUnlockPopupImageSelector::SelectImage() {
  engine::Image* picture = image.Get();
  const std::vector<int> ready = StatuesHelper::ReadyStatuesIndeces();
  if (!picture || ready.empty()) return;
  const size_t index = static_cast<size_t>(ready.back());
  picture->sprite = index < sculptureSprites.size() ? sculptureSprites[index] : nullptr;
  // No picture drawn for this statue: no plain white square in its place.
  picture->gameObject().SetActive(picture->sprite != nullptr);
}

}  // namespace spire
