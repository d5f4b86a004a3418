/*
 * Seeds a material's property store according to its shader kind, then answers typed lookups from
 * that store. A lookup that finds nothing returns a neutral value and does not create the
 * property.
 */
#include "platform/render/material.h"

namespace engine {

// Defaults are added here and not when Shader is assigned later; after such a change the new
// kind's missing colours read as white.
Material::Material(ShaderKind shader, Color color) : Shader(shader) {
  Properties.SetColor(ShaderProperty::Color, color);
  // The defaults each shader reads, so HasProperty answers like the engine's shaders do.
  switch (shader) {
    case ShaderKind::DepthGradient:
      Properties.SetColor(ShaderProperty::DepthGradientShallow, Color::Hex(0x6fe3e0));
      Properties.SetColor(ShaderProperty::DepthGradientDeep, Color::Hex(0x1a8fb8));
      break;
    case ShaderKind::RadialArc:
      // Zero degrees cut from both sides leaves the full ring.
      Properties.SetFloat(ShaderProperty::Arc1, 0);
      Properties.SetFloat(ShaderProperty::Arc2, 0);
      break;
    case ShaderKind::Particle:
      Properties.SetColor(ShaderProperty::InnerColor, Color::white());
      // Alpha 0 at the rim lets the sprite fade out towards its edge.
      Properties.SetColor(ShaderProperty::RimColor, Color(1, 1, 1, 0));
      break;
    case ShaderKind::Sky:
      Properties.SetColor(ShaderProperty::SkyColor, Color::Hex(0x8fd3ff));
      Properties.SetColor(ShaderProperty::HorizonColor, Color::Hex(0xfff6e8));
      Properties.SetColor(ShaderProperty::GroundColor, Color::Hex(0xe8e0d0));
      break;
    default:
      break;
  }
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color, RenderQueue queue) {
  auto m = std::make_shared<Material>(shader, color);
  // The constructor takes no queue, so a material built without Create stays Opaque until this
  // field is set.
  m->Queue = queue;
  return m;
}

Color Material::GetColor(int id) const {
  const Color* c = Properties.FindColor(id);
  return c ? *c : Color::white();
}

float Material::GetFloat(int id) const {
  const float* f = Properties.FindFloat(id);
  return f ? *f : 0.0f;
}

TexturePtr Material::GetTexture(int id) const {
  const TextureSlot* t = Properties.FindTexture(id);
  return t ? t->Texture : nullptr;
}

Vector2 Material::GetTextureScale(int id) const {
  const TextureSlot* t = Properties.FindTexture(id);
  // Scale 1 leaves the mesh's uv as it is.
  return t ? t->Scale : Vector2{1, 1};
}

}  // namespace engine
