#include "platform/render/sprite_renderer.h"

namespace engine {

MaterialPtr SpriteRenderer::DefaultMaterial() {
  static MaterialPtr material = [] {
    auto m = Material::Create(ShaderKind::Unlit, Color::white(), RenderQueue::Transparent);
    m->DoubleSided = true;
    return m;
  }();
  return material;
}

SpriteRenderer::SpriteRenderer() : RendererComponent(RenderableKind::Sprite) { SetSharedMaterial(DefaultMaterial()); }

}  // namespace engine
