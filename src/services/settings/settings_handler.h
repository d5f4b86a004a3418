#pragma once
// Base of the settings popup's items: the item's row, hidden when the item is inactive, and a refresh
// whenever the popup shows.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class SettingsHandler : public engine::Component {
 public:
  void SetSubElement(engine::GameObject* subElement);

  // Called each time the popup shows: the row follows m_IsActive, then the item updates its look.
  void RefreshItem();

  void Awake() override { Initialize(); }

 protected:
  virtual void Initialize() {}
  virtual void Refresh() {}

  engine::Ref<engine::GameObject> m_SubElement;
  bool m_IsActive = true;
};

}  // namespace spire
