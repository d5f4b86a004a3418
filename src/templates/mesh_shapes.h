#pragma once
// Low-poly shapes of the race content that the platform's primitives do not cover.
#include "platform/render/mesh.h"

namespace spire::MeshShapes {

// A flat blade along +z from the origin to its tip, flat side up, with one bevelled edge.
engine::MeshPtr Blade(float length, float width, float thickness);
// A box whose middle band (`bandFraction` of its z length) is a second submesh, for a second colour.
engine::MeshPtr BandedBox(engine::Vector3 size, float bandFraction);

}  // namespace spire::MeshShapes
