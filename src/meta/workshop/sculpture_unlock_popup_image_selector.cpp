#include "meta/workshop/sculpture_unlock_popup_image_selector.h"

#include "meta/workshop/statues_helper.h"
#include "platform/ui/image.h"

namespace spire {

void SculptureUnlockPopupImageSelector::SelectImage() {
  engine::Image* picture = image.Get();
  const std::vector<int> ready = StatuesHelper::ReadyStatuesIndeces();
  if (!picture || ready.empty()) return;
  const size_t index = static_cast<size_t>(ready.back());
  picture->sprite = index < sculptureSprites.size() ? sculptureSprites[index] : nullptr;
}

}  // namespace spire
