#pragma once
// The haptics switch of the settings: shows and applies the stored switch, and hands changes to the
// haptics service.
#include "services/settings/toggle_handler.h"

namespace spire {

class HapticToggle : public ToggleHandler {
 protected:
  void Refresh() override;
  void OnClick(bool isOn) override;
};

}  // namespace spire
