#pragma once
// A plain message popup of the meta screens: a header, a message and a close button over a dim
// background.
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class InfoPopup : public Singleton<InfoPopup> {
 public:
  static constexpr const char* CloseButtonPath = "InfoCanvas/Panel/CloseButton";

  struct Parts {
    engine::GameObject* panel = nullptr;
    engine::GameObject* bg = nullptr;
    engine::Text* headerField = nullptr;
    engine::Text* messageField = nullptr;
  };
  void Configure(const Parts& parts);

  engine::Event<> CloseEvent;

  void Show(const std::string& header, const std::string& massage);
  void SetInfo(const std::string& header, const std::string& massage);
  // Raises CloseEvent, clears both texts and hides the popup; bound to its close button.
  void Close();
  bool IsShown() const;

 private:
  engine::Ref<engine::GameObject> _panel, _bg;
  engine::Ref<engine::Text> _headerField, _messageField;
};

}  // namespace spire
