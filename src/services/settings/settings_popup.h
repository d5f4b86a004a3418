#pragma once
// The settings popup: fades in with its items refreshed and the port's strip at the bottom edge, fades
// out and takes the strip away.
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace spire {

class SettingsPopup : public engine::Component {
 public:
  static constexpr float FadeDuration = 0.2f;

  void Show();
  void Hide();
  // Hidden at once, without the strip's call (at creation).
  void HideImmediately();
  bool IsShown() const { return _isShown; }

 private:
  engine::Tween _fade;
  bool _isShown = false;
};

}  // namespace spire
