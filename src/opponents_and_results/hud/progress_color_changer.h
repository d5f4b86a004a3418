#pragma once
// The colour of one progress bar: its fill and both position marks.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Image;
}

namespace spire {

class ProgressColorChanger : public engine::Component {
 public:
  void Configure(engine::Image* progressFillImage, engine::Image* progressPositionIndicator,
                 engine::Image* progressPositionSecondaryIndicator);
  void SetColor(engine::Color color);

 private:
  engine::Ref<engine::Image> _progressFillImage;
  engine::Ref<engine::Image> _progressPositionIndicator;
  engine::Ref<engine::Image> _progressPositionSecondaryIndicator;
};

}  // namespace spire
