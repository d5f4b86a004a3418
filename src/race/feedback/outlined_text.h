#pragma once
// A text drawn over dark copies of itself shifted around it, so it reads on any background: the copies
// follow the main text's string and size.
#include <array>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class OutlinedText : public engine::Component {
 public:
  // Builds the outline copies and the main text as children of this object, the copies first so the
  // main text is drawn over them.
  engine::Text* Build(float fontSize, engine::Color outlineColor, float outlineWidth);
  engine::Text* MainText() const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::Text> _main;
  std::array<engine::Ref<engine::Text>, 8> _outline;
  std::string _shownText;
  float _shownSize = 0.0f;
};

}  // namespace spire
