#pragma once
// Draws a mesh with one material per submesh (the last material repeats for extra submeshes).
#include "platform/render/mesh.h"
#include "platform/render/renderer_component.h"

namespace engine {

class MeshRenderer : public RendererComponent {
 public:
  MeshRenderer() : RendererComponent(RenderableKind::Mesh) {}
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : MeshRenderer() {
    _mesh = std::move(mesh);
    SetSharedMaterial(std::move(material));
  }

  const MeshPtr& mesh() const { return _mesh; }
  void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

 private:
  MeshPtr _mesh;
};

}  // namespace engine
