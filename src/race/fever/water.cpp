#include "race/fever/water.h"

#include "platform/render/renderer_component.h"

namespace spire {

void Water::Configure(engine::RendererComponent* renderer, engine::Color normalColor, engine::Color feverColor) {
  _renderer = renderer;
  _normalColor = normalColor;
  _feverColor = feverColor;
  _hasSetPropertyBlocks = false;
}

void Water::SetColor(bool fever) {
  engine::RendererComponent* renderer = _renderer.Get();
  if (!renderer) return;
  if (!_hasSetPropertyBlocks) {
    // Both overrides start from whatever else the renderer overrides, so only the deep colour changes.
    renderer->GetPropertyBlock(_normalBlock);
    _feverBlock = _normalBlock;
    _normalBlock.SetColor(DepthGradientColorName, _normalColor);
    _feverBlock.SetColor(DepthGradientColorName, _feverColor);
    _hasSetPropertyBlocks = true;
  }
  renderer->SetPropertyBlock(fever ? _feverBlock : _normalBlock);
}

}  // namespace spire
