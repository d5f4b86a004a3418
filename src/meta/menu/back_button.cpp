/*
 * Turns a press into a delayed scene load, and shows or hides the arrow by enabling its components
 * rather than its object, so the component itself stays active throughout.
 */
#include "meta/menu/back_button.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace spire {

void BackButton::Configure(const Parts& parts) {
  _sceneBuildIndex = parts.sceneBuildIndex;
  _button = parts.button;
  _image = parts.image;
  _innerImage = parts.innerImage;
  if (engine::Button* button = _button.Get()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

bool BackButton::IsShown() const {
  engine::Button* button = _button.Get();
  // Hide disables the button, which alone makes this false; a missing button also counts as not
  // shown.
  return isActiveAndEnabled() && button && button->enabled() && button->IsInteractable();
}

void BackButton::OnClick() { StartCoroutine(LoadNextFrame()); }

engine::Routine BackButton::LoadNextFrame() {
  co_await engine::NextFrame{};
  engine::SceneManager::LoadScene(_sceneBuildIndex);
}

void BackButton::Show() { SetShown(true); }
void BackButton::Hide() { SetShown(false); }

void BackButton::SetShown(bool shown) {
  // Each part is looked up on its own, so an arrow without an inner image still switches
  // correctly.
  if (engine::Button* button = _button.Get()) button->SetEnabled(shown);
  if (engine::Image* image = _image.Get()) image->SetEnabled(shown);
  if (engine::Image* image = _innerImage.Get()) image->SetEnabled(shown);
}

}  // namespace spire
