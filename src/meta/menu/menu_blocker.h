#pragma once
// A full-screen shade over the menu that onboarding lays down to keep the player on one step; a button
// it highlights stays above it. While it blocks, the menu's markers stay hidden.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Image;
}

namespace spire {

class MenuBtnViewController;

class MenuBlocker : public engine::Component {
 public:
  static constexpr float ShadeAlpha = 0.6f;
  static constexpr float FadeDuration = 0.25f;

  void Configure(engine::Image* image, const std::vector<MenuBtnViewController*>& buttons);

  void Block();
  void Unblock();
  // The shade catches touches.
  bool IsBlocked() const;
  // Whether an interface element other than the shade catches a touch at a screen point: the shade keeps
  // the player off the menu, not off the world onboarding points at.
  static bool IsOverInterface(engine::Vector2 screenPosition);

 private:
  engine::Ref<engine::Image> _image;
  std::vector<engine::Ref<MenuBtnViewController>> _buttons;
};

}  // namespace spire
