#pragma once
// Sizes its box to what its layout group or text needs, per axis.
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  bool horizontalFit = false;
  bool verticalFit = true;
  void OnEnable() override;
  void OnDisable() override;
  void SetLayout();

  // Every enabled fitter on an active object, so layout need not search the tree for them.
  static const std::vector<ContentSizeFitter*>& enabledFitters();
};

}  // namespace engine
