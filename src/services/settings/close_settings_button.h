#pragma once
// Closes the settings popup it sits in and lets the port's floating video show again.
#include "platform/scene/component.h"

namespace spire {

class CloseSettingsButton : public engine::Component {
 public:
  void OnClick();

  void Start() override;
};

}  // namespace spire
