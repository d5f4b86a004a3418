#pragma once
// A button that can vanish at once and come back with a fade.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace spire {

class ButtonFade : public engine::Component {
 public:
  float fadeDuration = 0.3f;

  void Configure(engine::Button* button, engine::CanvasGroup* group);
  void HideImmediately();
  void Show();

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace spire
