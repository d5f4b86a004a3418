#pragma once
// Named colour, float and texture values of a material or of a per-object override.
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace engine {

// Interned property name; equal names give equal ids for the life of the process.
int PropertyToID(std::string_view name);
std::string_view PropertyName(int id);

// The names the shaders read.
namespace ShaderProperty {
extern const int Color;                 // "_Color": tint, alpha included
extern const int MainTex;               // "_MainTex"
extern const int DepthGradientShallow;  // "_DepthGradientShallow": water near the camera
extern const int DepthGradientDeep;     // "_DepthGradientDeep": water far away
extern const int Arc1;                  // "_Arc1": degrees cut from the start of a radial arc
extern const int Arc2;                  // "_Arc2": degrees cut from its end
extern const int InnerColor;            // "_InnerColor": centre of a particle
extern const int RimColor;              // "_RimColor": edge of a particle
extern const int SkyColor;              // "_SkyColor": top of the sky gradient
extern const int HorizonColor;          // "_HorizonColor"
extern const int GroundColor;           // "_GroundColor": below the horizon
}  // namespace ShaderProperty

struct TextureSlot {
  TexturePtr Texture;
  Vector2 Scale{1, 1};   // tiling
  Vector2 Offset{0, 0};
};

class MaterialProperties {
 public:
  void SetColor(int id, Color c);
  void SetFloat(int id, float v);
  void SetTexture(int id, TexturePtr t);
  void SetTextureScale(int id, Vector2 scale);
  void SetTextureOffset(int id, Vector2 offset);
  void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
  void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
  void SetTexture(std::string_view name, TexturePtr t) { SetTexture(PropertyToID(name), std::move(t)); }

  // Null when the property is not set here.
  const Color* FindColor(int id) const;
  const float* FindFloat(int id) const;
  const TextureSlot* FindTexture(int id) const;
  bool Has(int id) const { return FindColor(id) || FindFloat(id) || FindTexture(id); }
  bool HasProperty(std::string_view name) const { return Has(PropertyToID(name)); }
  bool empty() const { return _colors.empty() && _floats.empty() && _textures.empty(); }
  void Clear();

 private:
  TextureSlot& Slot(int id);
  std::vector<std::pair<int, Color>> _colors;
  std::vector<std::pair<int, float>> _floats;
  std::vector<std::pair<int, TextureSlot>> _textures;
};

}  // namespace engine
