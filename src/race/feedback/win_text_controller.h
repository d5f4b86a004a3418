#pragma once
// A cheer over the scene after a win: one of its texts at random, drawn over the scenery, with a pulse.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class TextMesh;
}

namespace spire {

class WinTextController : public engine::Component {
 public:
  static constexpr float PulseScale = 1.3f;
  static constexpr float PulseDuration = 0.5f;  // each way

  struct Parts {
    engine::TextMesh* winText = nullptr;
    int orderInLayer = 10;
    std::vector<std::string> winTexts;
  };
  // Also sets the text's drawing order.
  void Configure(const Parts& parts);

  void ShowText();
  void HideText();

 private:
  engine::Ref<engine::TextMesh> _winText;
  int _orderInLayer = 10;
  std::vector<std::string> _winTexts;
};

}  // namespace spire
