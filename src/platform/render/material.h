#pragma once
// How a surface is shaded: the shader kind, its render queue and its named properties.
#include <memory>
#include <string_view>

#include "platform/render/material_properties.h"

namespace engine {

enum class ShaderKind {
  Lit,            // directional light + ambient, fog; "_Color" x "_MainTex" x vertex colour
  Unlit,          // colour and texture only, fog
  Sky,            // full-screen gradient "_SkyColor" / "_HorizonColor" / "_GroundColor"
  DepthGradient,  // water: "_DepthGradientShallow" near the camera to "_DepthGradientDeep" far away
  RadialArc,      // a ring of uv radius 0.35..0.5 with "_Arc1" / "_Arc2" degrees cut away
  Particle,       // soft round sprite from "_InnerColor" to "_RimColor", x vertex colour
};

enum class RenderQueue { Opaque, Transparent };

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::white());
  static std::shared_ptr<Material> Create(ShaderKind shader, Color color = Color::white(),
                                          RenderQueue queue = RenderQueue::Opaque);

  ShaderKind Shader;
  RenderQueue Queue = RenderQueue::Opaque;
  bool DoubleSided = false;
  MaterialProperties Properties;

  // "_Color"
  Color color() const { return GetColor(ShaderProperty::Color); }
  void SetColor(Color c) { Properties.SetColor(ShaderProperty::Color, c); }
  // "_MainTex" and its tiling
  TexturePtr mainTexture() const { return GetTexture(ShaderProperty::MainTex); }
  void SetMainTexture(TexturePtr t) { Properties.SetTexture(ShaderProperty::MainTex, std::move(t)); }
  Vector2 mainTextureScale() const { return GetTextureScale(ShaderProperty::MainTex); }
  void SetMainTextureScale(Vector2 s) { Properties.SetTextureScale(ShaderProperty::MainTex, s); }

  Color GetColor(int id) const;          // white when absent
  float GetFloat(int id) const;          // 0 when absent
  TexturePtr GetTexture(int id) const;   // null when absent
  Vector2 GetTextureScale(int id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  void SetColor(std::string_view name, Color c) { Properties.SetColor(name, c); }
  void SetFloat(std::string_view name, float v) { Properties.SetFloat(name, v); }
  void SetTexture(std::string_view name, TexturePtr t) { Properties.SetTexture(name, std::move(t)); }
  bool HasProperty(std::string_view name) const { return Properties.HasProperty(name); }
  bool isTransparent() const { return Queue == RenderQueue::Transparent; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
