#pragma once
// The ready popup's picture: the finished statue's, chosen each time the popup shows.
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Image;
}

namespace spire {

class SculptureUnlockPopupImageSelector : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::vector<engine::TexturePtr> sculptureSprites;  // by statue index

  // Shows the picture of the last finished statue (none when it has no picture).
  void SelectImage();
};

}  // namespace spire
