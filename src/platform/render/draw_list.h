#pragma once
// The frame's draw calls gathered from every visible renderer, sorted for the two passes
// (internal to platform/render; independent of the graphics API).
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

struct ViewParams {
  Matrix4x4 view;
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Vector3 position;
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Vector3 forward{0, 0, 1};
  Color background = Color::black();
  // From Camera::main() (its aspect follows the screen, which is the drawable); false without a camera.
  static bool FromMainCamera(ViewParams& out);
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  const MaterialProperties* block = nullptr;  // null or the renderer's overrides
  Matrix4x4 model;
  float distance = 0;  // camera to the object's origin
  int order = 0;
  int sequence = 0;    // gathering order, the last tie-breaker so sorting needs no stable sort
};

class DrawList {
 public:
  // Gathers the visible renderers; particle and trail geometry is built for this view, text with
  // the game's font (loaded when the first text is met).
  void Build(const ViewParams& view);
  const std::vector<DrawItem>& opaque() const { return _opaque; }
  const std::vector<DrawItem>& transparent() const { return _transparent; }

 private:
  void Add(const Mesh* mesh, const std::vector<MaterialPtr>& materials, const MaterialProperties* block,
           const Matrix4x4& model, Vector3 origin, int order, const ViewParams& view);
  std::vector<DrawItem> _opaque;
  std::vector<DrawItem> _transparent;
};

}  // namespace engine
