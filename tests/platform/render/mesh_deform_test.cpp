// Bend deformer and shatter: geometry and the objects they leave behind.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/effect_random.h"
#include "platform/render/mesh_bender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shatter.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "support/headless_scene.h"

using namespace engine;

namespace {

// Signed volume of a closed mesh (divergence theorem); exact only when the mesh has no holes.
float Volume(const Mesh& m) {
  // Each triangle spans a tetrahedron with the origin, worth a·(b×c)/6, positive or negative by
  // its winding. Parts outside the mesh cancel, and an inside-out mesh comes out negative. A
  // triangle whose plane passes through the origin adds nothing, so a missing face there would go
  // unnoticed.
  double v = 0;
  for (auto& tris : m.Submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 a = m.Vertices[tris[i]], b = m.Vertices[tris[i + 1]], c = m.Vertices[tris[i + 2]];
      v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
  return static_cast<float>(v);
}

// Evenly spaced vertices along z from 0 to length, without triangles. It needs at least two
// points, since one would divide zero by zero; Line(2, 9) puts them 0.25 apart.
Mesh Line(float length, int points) {
  Mesh m;
  for (int i = 0; i < points; ++i) m.Vertices.push_back({0, 0, length * i / (points - 1)});
  return m;
}

class MeshDeform : public testing_support::HeadlessScene {};

}  // namespace

TEST(MeshBend, QuarterTurnCurlsTheLengthOntoACircle) {
  Mesh line = Line(2.0f, 9), out;
  MeshBender::Bend(line, out, 90.0f, MeshAxis::Z, MeshAxis::Y, 0.0f);
  // Arc length is radius times angle, so a length of 2 over a quarter turn gives 2 / 1.571, about
  // 1.273.
  float radius = 2.0f / (Mathf::PI / 2);
  // The anchor stays, the tip ends a quarter circle away, and every point keeps its arc length.
  EXPECT_NEAR(out.Vertices.front().z, 0.0f, 1e-5f);
  EXPECT_NEAR(out.Vertices.front().y, 0.0f, 1e-5f);
  EXPECT_NEAR(out.Vertices.back().z, radius, 1e-4f);
  EXPECT_NEAR(out.Vertices.back().y, radius, 1e-4f);
  for (auto& p : out.Vertices) EXPECT_NEAR((p - Vector3{0, radius, 0}).magnitude(), radius, 1e-4f);
}

TEST(MeshBend, NegativeAngleCurlsTheOtherWayAndZeroIsIdentity) {
  Mesh line = Line(1.0f, 5), bent, flat;
  MeshBender::Bend(line, bent, -30.0f, MeshAxis::Z, MeshAxis::Y, 0.0f);
  // The radius is 1 / 0.524, about 1.91, so the tip drops by 1.91 * (1 - cos 30°), about 0.26,
  // well past the bound.
  EXPECT_LT(bent.Vertices.back().y, -0.1f);
  // Zero degrees would mean an infinite radius, so it can't go through the arc formula; the
  // vertices must come back exactly equal.
  MeshBender::Bend(line, flat, 0.0f, MeshAxis::Z, MeshAxis::Y, 0.0f);
  for (size_t i = 0; i < line.Vertices.size(); ++i) EXPECT_EQ(flat.Vertices[i], line.Vertices[i]);
}

TEST_F(MeshDeform, BenderShowsABentCopyAndRestoresTheSharedMesh) {
  MeshPtr shared = PrimitiveMesh::Box({0.2f, 0.2f, 2.0f});
  auto original = shared->Vertices;
  GameObject* knife = GameObject::Create("Knife");
  auto* renderer = knife->AddComponent<MeshRenderer>(shared, Material::Create(ShaderKind::Lit));
  auto* bender = knife->AddComponent<MeshBender>();
  bender->Anchor = -1.0f;
  bender->SetAngle(40.0f);
  ASSERT_NE(renderer->mesh(), shared);            // the shared mesh is never edited
  EXPECT_EQ(shared->Vertices, original);
  EXPECT_NE(renderer->mesh()->Vertices, original);
  // Resetting restores the vertices and the angle, so only the contents are compared here; the
  // shared mesh itself is expected back only after disabling.
  bender->ResetMesh();
  EXPECT_EQ(renderer->mesh()->Vertices, original);
  EXPECT_EQ(bender->angle(), 0.0f);
  bender->SetAngle(20.0f);
  bender->SetEnabled(false);                      // deformers off: the original again
  EXPECT_EQ(renderer->mesh(), shared);
}

TEST(MeshShatterSplit, PieceCountGrowsWithCutsThroughAnInnerPoint) {
  // n planes through one interior point in general position cut a convex body into n^2 - n + 2 parts.
  struct Case {
    int cuts;
    size_t pieces;
  };
  for (Case c : {Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{4, 14}, Case{5, 22}}) {
    // Reseeding for each case makes the random plane normals repeatable, so a failing cut count
    // can be run again with the same planes.
    EffectRandom::InitState(7);
    std::vector<CutPlane> planes;
    // Off the origin, so the cut faces count in the volume below.
    for (int i = 0; i < c.cuts; ++i) planes.push_back(CutPlane::Through({0.1f, 0.05f, -0.08f}, EffectRandom::OnUnitSphere()));
    MeshPtr box = PrimitiveMesh::Box();
    auto parts = MeshShatter::Split(*box, planes, SliceOptions{});
    EXPECT_EQ(parts.size(), c.pieces) << c.cuts << " cuts";
    // Filled cut faces close every piece: the volumes add up to the box's.
    float total = 0;
    for (auto& p : parts) {
      float v = Volume(*p);
      // Checked per piece, because in the sum a negative volume could be hidden by errors in other
      // pieces.
      EXPECT_GT(v, 0.0f) << "a piece is inside out";
      total += v;
    }
    EXPECT_NEAR(total, 1.0f, 1e-3f) << c.cuts << " cuts";
  }
}

TEST(MeshShatterSplit, CutFacesAreFilledOnlyWhenAskedAndAPlaneThatMissesCutsNothing) {
  MeshPtr box = PrimitiveMesh::Box();
  // Counts triangles with all three corners on y = 0, the cutting plane. The box's own faces lie
  // away from it, and its sliced sides touch it along an edge at most, so whatever is counted is
  // cut filling.
  auto trianglesOnCut = [](const Mesh& m) {
    int n = 0;
    for (auto& tris : m.Submeshes)
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        bool flat = true;
        for (int k = 0; k < 3; ++k) flat &= std::fabs(m.Vertices[tris[i + k]].y) < 1e-5f;
        n += flat;
      }
    return n;
  };
  for (bool fill : {true, false}) {
    SliceOptions options;
    options.FillCut = fill;
    auto halves = MeshShatter::Split(*box, {CutPlane::Through({}, Vector3::up())}, options);
    ASSERT_EQ(halves.size(), 2u);
    for (auto& h : halves) EXPECT_EQ(trianglesOnCut(*h) > 0, fill) << "fill " << fill;
  }
  Mesh above, below;
  EXPECT_FALSE(SliceMesh(*box, CutPlane::Through({0, 5, 0}, Vector3::up()), SliceOptions{}, above, below));
}

TEST_F(MeshDeform, ShatterReplacesTheObjectWithPiecesUpToTheGenerationLimit) {
  EffectRandom::InitState(3);
  GameObject* parent = GameObject::Create("Lane");
  GameObject* knife = GameObject::Create("Knife", &parent->transform());
  knife->SetLayer(9);
  knife->transform().SetPosition({2, 3, 4});
  auto material = Material::Create(ShaderKind::Lit, Color::red());
  knife->AddComponent<MeshRenderer>(PrimitiveMesh::Box(), material);
  auto* shatter = knife->AddComponent<MeshShatter>();
  shatter->Cuts = 5;
  shatter->GenerationLimit = 2;
  int created = 0;
  shatter->OnPieceCreated = [&created](GameObject&) { ++created; };

  // The point is the box's centre in world space, which lies inside it, so five cuts give 25 - 5 +
  // 2 = 22 pieces.
  auto pieces = shatter->Shatter({2, 3, 4});
  ASSERT_EQ(pieces.size(), 22u);
  EXPECT_EQ(created, 22);
  Vector3 centre;
  for (GameObject* p : pieces) {
    EXPECT_EQ(p->transform().parent(), &parent->transform());
    EXPECT_EQ(p->layer(), 9);
    EXPECT_EQ(p->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    // The weights add up to the unit box's volume of 1, so the sum is already the average and
    // needs no division. It matches only if each piece's position is its own centre of volume, not
    // the old object's origin.
    centre += p->transform().position() * Volume(*p->GetComponent<MeshRenderer>()->mesh());
  }
  // The pieces' volume-weighted centre is where the box was.
  EXPECT_NEAR(centre.x, 2.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 3.0f, 1e-2f);
  EXPECT_NEAR(centre.z, 4.0f, 1e-2f);
  // Taken after shattering: the original is still there until the next Step carries out its
  // destruction.
  Ref<GameObject> original = knife;
  Step();
  EXPECT_FALSE(original);

  // Generation 2 of 2: a piece no longer shatters.
  auto* pieceShatter = pieces[0]->GetComponent<MeshShatter>();
  EXPECT_EQ(pieceShatter->Generation, 2);
  EXPECT_TRUE(pieceShatter->IsLastGeneration());
  // At the limit the call returns no pieces and must also leave the object in place, which the
  // check after the Step confirms.
  EXPECT_TRUE(pieceShatter->Shatter(pieces[0]->transform().position()).empty());
  Step();
  EXPECT_FALSE(pieces[0]->isDestroyed());
}

TEST_F(MeshDeform, PiecesShatterAgainBelowTheLimit) {
  GameObject* obstacle = GameObject::Create("Obstacle");
  obstacle->AddComponent<MeshRenderer>(PrimitiveMesh::Box(), Material::Create(ShaderKind::Lit));
  auto* shatter = obstacle->AddComponent<MeshShatter>();
  shatter->Cuts = 2;
  shatter->GenerationLimit = 3;
  auto pieces = shatter->Shatter({});
  ASSERT_EQ(pieces.size(), 4u);
  // Shattering at the piece's own position puts the cuts through its middle. The test asks only
  // for two or more parts, and these are generation 3, the limit set above.
  auto second = pieces[0]->GetComponent<MeshShatter>()->Shatter(pieces[0]->transform().position());
  EXPECT_GE(second.size(), 2u);
  EXPECT_EQ(second[0]->GetComponent<MeshShatter>()->Generation, 3);
}
