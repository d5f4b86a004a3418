#pragma once
// The popup of a finished statue: its picture and the button that takes it to the exhibition.
#include "meta/menu/abstract_popup.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class SculptureUnlockPopupImageSelector;

class SculptureReadyPopup : public AbstractPopup {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<SculptureUnlockPopupImageSelector> imageSelector;
  engine::Ref<engine::GameObject> nextButton;  // shown while another rock waits

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace spire
