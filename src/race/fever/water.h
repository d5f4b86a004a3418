#pragma once
// The water surface around the lanes; its far colour turns hot while the player's lane is in fever.
#include "platform/math/color.h"
#include "platform/render/material_properties.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class RendererComponent;
}

namespace spire {

class Water : public engine::Component {
 public:
  static constexpr const char* DepthGradientColorName = "_DepthGradientDeep";

  void Configure(engine::RendererComponent* renderer, engine::Color normalColor, engine::Color feverColor);
  void SetColor(bool fever);

 private:
  engine::Ref<engine::RendererComponent> _renderer;
  engine::Color _normalColor;
  engine::Color _feverColor;
  engine::MaterialProperties _normalBlock;
  engine::MaterialProperties _feverBlock;
  bool _hasSetPropertyBlocks = false;
};

}  // namespace spire
