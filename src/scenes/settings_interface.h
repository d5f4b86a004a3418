#pragma once
// The settings popup's canvas ("SettingsCanvas/Popup"): sound and vibration switches and a close button
// ("SettingsCanvas/Popup/Panel/CloseButton"), over a backdrop that keeps taps off the race.
namespace spire {

class SettingsPopup;

namespace SettingsInterface {

// Builds the canvas (the settings button's template) and returns its popup.
SettingsPopup* Build();

}  // namespace SettingsInterface
}  // namespace spire
