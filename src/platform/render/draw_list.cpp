/*
 * Turns the registered renderers into two sorted lists of draw items for one view. Build empties
 * both lists, walks the renderers, gets a mesh and a model matrix according to the kind of each
 * and hands them to Add, which puts one item per non-empty submesh into the opaque or the
 * transparent list. Items hold raw pointers to meshes, materials and property blocks, so they are
 * usable only while those objects live and until the next Build.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/render/font_atlas.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"

namespace engine {

// Without a main camera `out` is left as the caller passed it.
bool ViewParams::FromMainCamera(ViewParams& out) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  out.view = camera->worldToCameraMatrix();
  out.projection = camera->projectionMatrix();
  out.viewProjection = out.projection * out.view;
  Transform& t = camera->transform();
  out.position = t.position();
  out.right = t.right();
  out.up = t.up();
  out.forward = t.forward();
  out.background = camera->backgroundColor;
  return true;
}

namespace {
// One quad of size 1 by 1 shared by the sprites and built on first use; a sprite's own size goes
// into its model matrix instead.
const Mesh& UnitQuad() {
  static MeshPtr quad = PrimitiveMesh::Quad(1, 1);
  return *quad;
}
}  // namespace

void DrawList::Add(const Mesh* mesh, const std::vector<MaterialPtr>& materials, const MaterialProperties* block,
                   const Matrix4x4& model, Vector3 origin, int order, const ViewParams& view) {
  if (!mesh || mesh->Vertices.empty() || materials.empty()) return;
  // Measured once per object, so its submeshes all sort at the same distance.
  float distance = Vector3::Distance(origin, view.position);
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    if (mesh->Submeshes[s].empty()) continue;
    // With fewer materials than submeshes the last material is reused: with 2 materials, submeshes
    // 0, 1 and 2 take materials 0, 1 and 1.
    const Material* m = materials[std::min<size_t>(s, materials.size() - 1)].get();
    if (!m) continue;
    // The sequence is the number of items gathered so far in both lists, so it is unique within a
    // Build: after 3 opaque and 2 transparent items the next one gets 5.
    DrawItem item{mesh, s, m, block, model, distance, order, static_cast<int>(_opaque.size() + _transparent.size())};
    (m->isTransparent() ? _transparent : _opaque).push_back(item);
  }
}

void DrawList::Build(const ViewParams& view) {
  _opaque.clear();
  _transparent.clear();
  for (RendererComponent* r : RendererComponent::All()) {
    const MaterialProperties* block = r->HasPropertyBlock() ? &r->propertyBlock() : nullptr;
    Transform& t = r->transform();
    switch (r->kind()) {
      case RenderableKind::Mesh: {
        auto* mr = static_cast<MeshRenderer*>(r);
        Add(mr->mesh().get(), mr->sharedMaterials(), block, t.localToWorldMatrix(), t.position(), r->SortingOrder, view);
        break;
      }
      case RenderableKind::Sprite: {
        auto* sr = static_cast<SpriteRenderer*>(r);
        // The size scales the quad before the object's own transform applies; a flip is a negative
        // x scale.
        Matrix4x4 model = t.localToWorldMatrix() * Matrix4x4::TRS({}, Quaternion::identity(),
                                                                  {sr->FlipX ? -sr->Size.x : sr->Size.x, sr->Size.y, 1});
        Add(&UnitQuad(), sr->sharedMaterials(), &sr->drawProperties(), model, t.position(), r->SortingOrder, view);
        break;
      }
      case RenderableKind::Text: {
        auto* tm = static_cast<TextMesh*>(r);
        FontAtlas& font = FontAtlas::Default();
        const MeshPtr& mesh = tm->BuildMesh(font);
        Add(mesh.get(), tm->sharedMaterials(), &tm->drawProperties(font), t.localToWorldMatrix(), t.position(),
            r->SortingOrder, view);
        break;
      }
      case RenderableKind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->particleCount() == 0) break;
        const Mesh& mesh = ps->BuildMesh(view.right, view.up);
        // With an identity model the vertices are taken as world positions; the object's position
        // only serves the distance.
        Add(&mesh, ps->sharedMaterials(), block, Matrix4x4::identity(), t.position(), r->SortingOrder, view);
        break;
      }
      case RenderableKind::Trail: {
        auto* tr = static_cast<TrailRenderer*>(r);
        if (tr->positionCount() < 2) break;
        const Mesh& mesh = tr->BuildMesh(view.position);
        Add(&mesh, tr->sharedMaterials(), block, Matrix4x4::identity(), t.position(), r->SortingOrder, view);
        break;
      }
    }
  }
  // Opaque: group by shader, material and mesh so state changes are few and equal meshes draw as
  // one instanced call, then near to far so hidden pixels fail the depth test before shading.
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // The pointer comparisons only bring equal items together; which shader group or material
    // comes first has no other meaning, and pointer order may differ from run to run.
    if (a.material->Shader != b.material->Shader) return a.material->Shader < b.material->Shader;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.block != b.block) return a.block < b.block;
    return a.distance < b.distance;
  });
  // Transparent: far to near, then sorting order.
  std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    // The sorting order decides only between exactly equal distances. Submeshes of one object tie
    // on both and keep their gathering order through the sequence.
    if (a.distance != b.distance) return a.distance > b.distance;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

}  // namespace engine
