/*
 * Switches an item's row on or off, then runs its Refresh even when there is no row.
 */
#include "services/settings/settings_handler.h"

#include "platform/scene/game_object.h"

namespace spire {

void SettingsHandler::SetSubElement(engine::GameObject* subElement) { m_SubElement = subElement; }

void SettingsHandler::RefreshItem() {
  if (engine::GameObject* row = m_SubElement.Get()) row->SetActive(m_IsActive);
  Refresh();
}

}  // namespace spire
