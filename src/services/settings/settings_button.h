#pragma once
// The in-game screen's settings button: makes sure a settings popup exists (built from the scene's
// template when none is loaded), and opens it, holding the port's floating video back meanwhile.
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class SettingsPopup;

class SettingsButton : public engine::Component {
 public:
  using CanvasTemplate = std::function<SettingsPopup*()>;

  void SetCanvasTemplate(CanvasTemplate canvasTemplate) { m_SettingsCanvasTemplate = std::move(canvasTemplate); }
  SettingsPopup* PopUpSettings() const { return m_PopUpSettings.Get(); }

  void OnClick();

  void Start() override;

 private:
  CanvasTemplate m_SettingsCanvasTemplate;
  engine::Ref<SettingsPopup> m_PopUpSettings;
};

}  // namespace spire
