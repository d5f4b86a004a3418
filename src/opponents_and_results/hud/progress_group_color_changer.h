#pragma once
// Gives the bars of a group their colours in order when the group is created.
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace spire {

class ProgressGroupColorChanger : public engine::Component {
 public:
  void SetColors(std::vector<engine::Color> colors) { _colors = std::move(colors); }

  void Awake() override;

 private:
  std::vector<engine::Color> _colors;
};

}  // namespace spire
