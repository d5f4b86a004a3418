#pragma once
// A model of primitive parts drawn on the CPU into a transparent picture, flat-shaded like the scene, so
// cards and popups get their pictures without a window or a graphics context (headless runs too).
#include <span>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace spire::ModelPicture {

struct Part {
  const engine::Mesh* mesh;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Color color;
};

// Maps a model point to (picture x, picture y up, depth towards the viewer).
using View = engine::Vector3 (*)(engine::Vector3);

// The parts seen through `view`, fitted with a margin into a transparent square of `pixels`; drawn at
// `supersample` times the size and averaged down, for smooth edges.
engine::TexturePtr Draw(std::span<const Part> parts, View view, int pixels, int supersample = 1);

}  // namespace spire::ModelPicture
