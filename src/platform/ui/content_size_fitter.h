#pragma once
// Sizes its box to what its layout group or text needs, per axis.
#include "platform/scene/component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  bool horizontalFit = false;
  bool verticalFit = true;
  void SetLayout();
};

}  // namespace engine
