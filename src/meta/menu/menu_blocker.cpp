/*
 * The image's raycast flag is the blocked state itself: Block and Unblock change it at once while
 * the alpha fades behind it, and the menu buttons read it through IsBlocked before raising a
 * marker.
 */
#include "meta/menu/menu_blocker.h"

#include "meta/menu/menu_btn_view_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void MenuBlocker::Configure(engine::Image* image, const std::vector<MenuBtnViewController*>& buttons) {
  _image = image;
  _buttons.assign(buttons.begin(), buttons.end());
  if (image) {
    image->raycastTarget = false;
    image->color.a = 0.0f;
  }
}

void MenuBlocker::Block() {
  if (engine::Image* image = _image.Get()) {
    image->raycastTarget = true;
    engine::DOFade(*image, ShadeAlpha, FadeDuration);
  }
  // Hiding them once is enough, since ShowImportantSign refuses to run while the shade blocks; the
  // buttons' periodic check can raise them again after Unblock.
  for (auto& button : _buttons)
    if (MenuBtnViewController* b = button.Get()) b->HideImportantSignImmediately();
}

void MenuBlocker::Unblock() {
  if (engine::Image* image = _image.Get()) {
    image->raycastTarget = false;
    engine::DOFade(*image, 0.0f, FadeDuration);
  }
}

bool MenuBlocker::IsBlocked() const {
  engine::Image* image = _image.Get();
  return image && image->raycastTarget;
}

bool MenuBlocker::IsOverInterface(engine::Vector2 screenPosition) {
  engine::Graphic* hit = engine::UI::Raycast(screenPosition);
  // Touching nothing and touching the shade both give false.
  return hit && !hit->GetComponentInParent<MenuBlocker>();
}

}  // namespace spire
