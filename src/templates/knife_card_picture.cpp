#include <cmath>
#include <vector>

#include "templates/knife_models.h"
#include "templates/model_picture.h"

namespace spire::KnifeModels {

using engine::Vector3;

namespace {

// The card's view of a knife: tilted about its length so the flat of the blade catches the light, then
// laid on the picture's diagonal. Returns (screen x, screen y, depth towards the viewer).
Vector3 View(Vector3 p) {
  constexpr float Tilt = 0.45f, Diagonal = 0.70710678f;
  const float x = p.x * std::cos(Tilt) - p.y * std::sin(Tilt);
  const float depth = p.x * std::sin(Tilt) + p.y * std::cos(Tilt);
  return {(p.z - x) * Diagonal, (p.z + x) * Diagonal, depth};
}

}  // namespace

const std::vector<engine::TexturePtr>& CardPictures() {
  constexpr int PicturePixels = 192;
  static std::vector<engine::TexturePtr> pictures;
  if (pictures.empty())
    for (const KnifeModelDescription& model : Loaded()) pictures.push_back(CardPicture(model, PicturePixels));
  return pictures;
}

engine::TexturePtr CardPicture(const KnifeModelDescription& model, int pixels) {
  std::vector<ModelPicture::Part> parts;
  for (const KnifeModelPart& part : model.parts)
    parts.push_back({part.mesh.get(), part.position, part.rotation, part.color});
  return ModelPicture::Draw(parts, View, pixels);
}

}  // namespace spire::KnifeModels
