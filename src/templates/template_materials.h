#pragma once
// Materials the race templates share.
#include "platform/render/material.h"

namespace spire {

// A lit material of one colour, textured when a texture is given.
inline engine::MaterialPtr LitMaterial(engine::Color color, engine::TexturePtr texture = nullptr) {
  auto material = engine::Material::Create(engine::ShaderKind::Lit, color);
  if (texture) material->SetMainTexture(std::move(texture));
  return material;
}

}  // namespace spire
