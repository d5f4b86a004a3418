#pragma once
// A settings item with a toggle: the toggle's changes go to the item's click handler.
#include "platform/scene/object.h"
#include "services/settings/settings_handler.h"

namespace engine {
class Toggle;
}

namespace spire {

class ToggleHandler : public SettingsHandler {
 public:
  void SetToggle(engine::Toggle* toggle);

 protected:
  void Initialize() override;
  virtual void OnClick(bool isOn) = 0;
  // Shows `isOn` without counting as a change.
  void ShowState(bool isOn);

  engine::Ref<engine::Toggle> m_Toggle;
};

}  // namespace spire
