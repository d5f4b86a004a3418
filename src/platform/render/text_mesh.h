#pragma once
// Text in the scene: UTF-8 glyph quads in the object's xy plane, facing -z, from the game's font.
#include <string>

#include "platform/render/mesh.h"
#include "platform/render/renderer_component.h"

namespace engine {

class FontAtlas;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public RendererComponent {
 public:
  TextMesh();

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  float LineHeight = 1.0f;  // world units per line before the object's scale
  TextAnchor Anchor = TextAnchor::MiddleCenter;
  TextAlignment Alignment = TextAlignment::Center;
  Color Tint = Color::white();

  // The glyph quads for the current settings, rebuilt when they changed.
  const MeshPtr& BuildMesh(FontAtlas& font);
  // The property block with the font atlas as "_MainTex", as drawn (the material stays shared).
  const MaterialProperties& drawProperties(const FontAtlas& font);

  // The shared transparent unlit material texts use unless given another.
  static MaterialPtr DefaultMaterial();

 private:
  std::string _text;
  MeshPtr _mesh = std::make_shared<Mesh>();
  std::string _builtText;
  float _builtLineHeight = -1;
  TextAnchor _builtAnchor = TextAnchor::MiddleCenter;
  TextAlignment _builtAlignment = TextAlignment::Center;
  Color _builtTint;
  bool _built = false;
  MaterialProperties _drawProperties;
};

}  // namespace engine
