/*
 * Works out a sprite's material overrides afresh on each call, so the tint never multiplies into
 * an earlier result.
 */
#include "platform/render/sprite_renderer.h"

namespace engine {

MaterialPtr SpriteRenderer::DefaultMaterial() {
  static MaterialPtr material = CreateDoubleSidedTransparent(ShaderKind::Unlit);
  return material;
}

SpriteRenderer::SpriteRenderer() : RendererComponent(RenderableKind::Sprite) { SetSharedMaterial(DefaultMaterial()); }

const MaterialProperties& SpriteRenderer::drawProperties() {
  _drawProperties = propertyBlock();
  if (Sprite) _drawProperties.SetTexture(ShaderProperty::MainTex, Sprite);
  const Color* blockColor = propertyBlock().FindColor(ShaderProperty::Color);
  // A colour in the property block replaces the material's; without either, the base is white.
  Color base = blockColor ? *blockColor : sharedMaterial() ? sharedMaterial()->color() : Color::white();
  _drawProperties.SetColor(ShaderProperty::Color, base * Tint);
  return _drawProperties;
}

}  // namespace engine
