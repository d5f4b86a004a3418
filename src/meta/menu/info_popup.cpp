/*
 * Fills two text fields and switches the panel and its background together. Whether the popup is
 * shown is read back from the panel, so there is no flag to keep in step.
 */
#include "meta/menu/info_popup.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spire {

namespace {
void ShowObject(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void InfoPopup::Configure(const Parts& parts) {
  _panel = parts.panel;
  _bg = parts.bg;
  _headerField = parts.headerField;
  _messageField = parts.messageField;
}

void InfoPopup::Show(const std::string& header, const std::string& massage) {
  ShowObject(_bg, true);
  ShowObject(_panel, true);
  SetInfo(header, massage);
}

void InfoPopup::SetInfo(const std::string& header, const std::string& massage) {
  if (engine::Text* text = _headerField.Get()) text->text = header;
  if (engine::Text* text = _messageField.Get()) text->text = massage;
}

void InfoPopup::Close() {
  // Listeners run first, while the panel has not yet been hidden and the texts not yet cleared.
  CloseEvent.Invoke();
  SetInfo("", "");
  ShowObject(_bg, false);
  ShowObject(_panel, false);
}

bool InfoPopup::IsShown() const {
  engine::GameObject* panel = _panel.Get();
  // Also false when a parent of the panel is inactive.
  return panel && panel->activeInHierarchy();
}

}  // namespace spire
