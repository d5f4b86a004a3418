#pragma once
// Procedural meshes centred on the origin (y up), with normals and uvs, front faces clockwise from outside.
#include "platform/render/mesh.h"

namespace engine::PrimitiveMesh {

MeshPtr Box(Vector3 size = Vector3::one());
// Round shapes stand on the y axis; `segments` is the number of sides around it.
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
// `height` includes both hemispherical caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
// Lies in the xz plane around the y axis.
MeshPtr Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24, int tubeSegments = 10);
// Lies in the xz plane facing up, split into `cellsX` by `cellsZ` quads.
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);
// Lies in the xy plane facing -z (towards a camera that looks along +z); uv 0..1.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::PrimitiveMesh
