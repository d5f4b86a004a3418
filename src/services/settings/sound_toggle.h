#pragma once
// The sound switch: stored under "SoundActive"; the music follows it at once.
#include "services/settings/toggle_handler.h"

namespace spire {

class SoundToggle : public ToggleHandler {
 protected:
  void Refresh() override;
  void OnClick(bool isOn) override;
};

}  // namespace spire
