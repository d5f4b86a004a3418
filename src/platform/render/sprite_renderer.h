#pragma once
// A textured quad in the object's xy plane, facing -z, tinted; transparent by default.
#include "platform/render/renderer_component.h"

namespace engine {

class SpriteRenderer : public RendererComponent {
 public:
  SpriteRenderer();

  TexturePtr Sprite;                // null: a plain coloured quad
  Vector2 Size{1, 1};              // world units before the object's scale
  Color Tint = Color::white();      // multiplies the material colour (its alpha fades the sprite)
  bool FlipX = false;

  // The property block with the sprite and tint applied, as drawn (the material stays shared).
  const MaterialProperties& drawProperties();

  // The shared transparent unlit material sprites use unless given another.
  static MaterialPtr DefaultMaterial();

 private:
  MaterialProperties _drawProperties;
};

}  // namespace engine
