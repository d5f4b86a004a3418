#pragma once
// The player's fever bar: shows the gauge's fill, turns to the fever colour in fever, and hides half a
// second (real time) after the gauge has emptied.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace spire {

class AbstractProgressBar;
class FeverManager;

class FeverProgressHandler : public engine::Component {
 public:
  static constexpr float HideDelay = 0.5f;

  struct Parts {
    AbstractProgressBar* progressBar = nullptr;
    engine::SpriteRenderer* progressBarRenderer = nullptr;
    engine::Color normalColor = engine::Color::white();
    engine::Color feverColor = engine::Color::white();
  };
  void Configure(const Parts& parts);

  bool IsShown() const { return _isShown; }

  void Start() override;

 private:
  void OnPercentUpdated(float percent);
  void OnFeverStateChanged(bool isInFever);
  void OnVisibilityStateChanged(bool isEnabled);
  void SetColor(engine::Color color);
  void Show();
  void Hide();

  engine::Ref<AbstractProgressBar> _abstractProgressBar;
  engine::Ref<engine::SpriteRenderer> _progressBarRenderer;
  engine::Color _normalColor;
  engine::Color _feverColor;
  bool _isShown = false;
  engine::Tween _hideDelayTween;
  engine::Ref<FeverManager> _feverManager;
};

}  // namespace spire
