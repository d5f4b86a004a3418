/*
 * Breaks an object into pieces by running its mesh through a series of random cuts. Shatter builds
 * the planes in mesh space, Split feeds the parts left by one cut into the next, and each
 * resulting part becomes a new object carrying this one's renderer and shatter settings. The
 * original is destroyed last, because the pieces are built from its mesh, materials and transform.
 */
#include "platform/render/mesh_shatter.h"

#include "platform/render/effect_random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace engine {

std::vector<MeshPtr> MeshShatter::Split(const Mesh& mesh, const std::vector<CutPlane>& planes,
                                        const SliceOptions& options) {
  // Starts from a copy, so the caller's mesh stays as it was. Each plane can at most double the
  // parts: 2 planes give up to 4, and planes that all miss give back the single copy.
  std::vector<MeshPtr> parts{std::make_shared<Mesh>(mesh)};
  std::vector<MeshPtr> next;
  for (const CutPlane& plane : planes) {
    next.clear();
    for (auto& part : parts) {
      auto above = std::make_shared<Mesh>(), below = std::make_shared<Mesh>();
      if (SliceMesh(*part, plane, options, *above, *below)) {
        next.push_back(above);
        next.push_back(below);
      } else {
        next.push_back(part);
      }
    }
    parts.swap(next);
  }
  return parts;
}

std::vector<GameObject*> MeshShatter::Shatter(Vector3 worldPoint) {
  auto* renderer = GetComponent<MeshRenderer>();
  // With a limit of 3, generations 1 and 2 break and their generation 3 pieces stay whole.
  if (IsLastGeneration() || !renderer || !renderer->mesh() || gameObject().isDestroyed()) return {};
  Transform& self = transform();
  Matrix4x4 toWorld = self.localToWorldMatrix();
  Vector3 localPoint = self.InverseTransformPoint(worldPoint);

  std::vector<CutPlane> planes;
  for (int i = 0; i < Cuts; ++i) planes.push_back(CutPlane::Through(localPoint, EffectRandom::OnUnitSphere()));
  SliceOptions options;
  options.FillCut = FillCut;
  if (WorldSpaceUv) {
    float scale = CutUvScale;
    options.CapUv = [toWorld, scale](Vector3 p, const CutPlane& plane) {
      Vector3 w = toWorld.MultiplyPoint3x4(p);
      Vector3 n = toWorld.MultiplyVector(plane.Normal).normalized();
      // Project on the two world axes most parallel to the cut face.
      float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
      // A world normal of (0.1, 0.9, 0.2) is steepest in y, so the face is mapped by world x and
      // z. Ties prefer x, then y.
      Vector2 uv = ax >= ay && ax >= az ? Vector2{w.z, w.y} : ay >= az ? Vector2{w.x, w.z} : Vector2{w.x, w.y};
      return uv * scale;
    };
  }
  auto parts = Split(*renderer->mesh(), planes, options);

  std::vector<GameObject*> pieces;
  Transform* parent = self.parent();
  for (auto& part : parts) {
    // Centre each piece on its own middle so bodies added to it spin about the piece.
    Vector3 centre = part->CalculateBounds().center();
    // Shifting the vertices by the centre and placing the piece at that centre's world position
    // cancel out, so the piece appears exactly where it was in the whole object.
    for (auto& v : part->Vertices) v -= centre;
    part->MarkChanged();
    InstantiateScope scope;
    GameObject* piece = GameObject::Create(gameObject().name(), parent);
    piece->SetLayer(gameObject().layer());
    piece->SetTag(gameObject().tag());
    piece->transform().SetPositionAndRotation(toWorld.MultiplyPoint3x4(centre), self.rotation());
    piece->transform().SetLocalScale(self.localScale());
    auto* pieceRenderer = piece->AddComponent<MeshRenderer>();
    pieceRenderer->SetMesh(part);
    pieceRenderer->SetSharedMaterials(renderer->sharedMaterials());
    pieceRenderer->SetPropertyBlock(renderer->propertyBlock());
    auto* pieceShatter = piece->AddComponent<MeshShatter>();
    pieceShatter->Cuts = Cuts;
    pieceShatter->FillCut = FillCut;
    pieceShatter->GenerationLimit = GenerationLimit;
    pieceShatter->Generation = Generation + 1;
    pieceShatter->WorldSpaceUv = WorldSpaceUv;
    pieceShatter->CutUvScale = CutUvScale;
    pieceShatter->OnPieceCreated = OnPieceCreated;
    // Runs after the settings are copied, so the callback can still change them for this piece.
    if (OnPieceCreated) OnPieceCreated(*piece);
    pieces.push_back(piece);
  }
  GameObject::Destroy(&gameObject());
  return pieces;
}

}  // namespace engine
