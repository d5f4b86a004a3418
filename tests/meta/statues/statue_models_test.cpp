// The statue set: every statue builds inside the rock with colliders that match its look, a rock carves
// around exactly those colliders, the pictures are drawn once, and a spoiled asset is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "support/spiredash_run.h"
#include "templates/asset_reader.h"
#include "templates/statue_models.h"

namespace {

namespace Statues = spire::StatueModels;
using engine::GameObject;
using engine::Vector3;

using StatueModels = physics_test::PhysicsScene;

// Tests the statues' geometry, what a rock of cells loses to their colliders, their pictures, and
// the errors of a broken asset. Outside gives the signed distance from a point to one part, worked
// out from the part's own shape, and Classify turns it into in, out or too close to call. The rock
// test compares that answer with the touches FaceProbe records, so the physics colliders are
// checked against a separate measure. Colliders are added to a statue after Build has placed it
// under its parent. The asset tests change copies in the temporary directory and leave the shipped
// files alone.
TEST_F(StatueModels, EveryIndexBuildsADistinctStatueInsideTheRockWithItsColliders) {
  const auto& statues = Statues::Loaded();
  ASSERT_EQ(statues.size(), static_cast<size_t>(Statues::Count));
  std::set<std::string> names;
  for (int index = 0; index < Statues::Count; ++index) {
    SCOPED_TRACE(index);
    GameObject* root = GameObject::Create("Rock");
    root->transform().SetPosition({20, 3, -7});  // the statue follows its parent
    GameObject* statue = Statues::Build(index, &root->transform());
    names.insert(statue->name());
    std::vector<engine::MeshRenderer*> renderers = statue->GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), statues[index].parts.size());
    float reach = 0, lowest = 1e9f;
    for (engine::MeshRenderer* renderer : renderers)
      for (Vector3 v : renderer->mesh()->Vertices) {
        // Each vertex goes to world space and back into the rock's, so the rock's offset drops out
        // and the limits are measured from its centre.
        Vector3 p = root->transform().InverseTransformPoint(renderer->transform().TransformPoint(v));
        reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        lowest = std::min(lowest, p.y);
      }
    // reach is the largest coordinate on any axis, so this one comparison keeps the whole statue
    // inside a cube.
    EXPECT_LE(reach, Statues::FitHalfEdge);
    EXPECT_LT(lowest, -Statues::FitHalfEdge + 0.5f) << "stands on the rock's floor";
    Statues::AddShapeColliders(index, statue);
    // A lower bound, which leaves room for a part made of several colliders.
    EXPECT_GE(statue->GetComponents<engine::Collider>().size(), statues[index].parts.size());
  }
  // The set drops repeated names, so it reaches Count only if no two statues share one.
  EXPECT_EQ(names.size(), static_cast<size_t>(Statues::Count)) << "fourteen different statues";
  EXPECT_EQ(Statues::Build(-3, nullptr)->name(), statues.front().name) << "indices clamp into 0 … 13";
  EXPECT_EQ(Statues::Build(99, nullptr)->name(), statues.back().name);
}

// How far `p` lies outside part `part` (negative inside), measured on the part's own mesh: a convex mesh
// by its faces' planes, a ring by its tube.
float Outside(const spire::StatuePart& part, Vector3 p) {
  // Undoes the part's position and then its rotation, so the rest works along the part's own axes.
  Vector3 local = engine::Quaternion::Inverse(part.rotation) * (p - part.position);
  if (part.shape == "ring") {
    // Stretches z until an oval ring is a circle of radius size.x: with size.x 2 and size.z 1, a z
    // of 1 becomes 2. For an oval ring the result is therefore a distance in stretched space.
    local.z *= part.size.x / part.size.z;
    // The distance to the ring's centre line within its plane; together with y it gives the
    // distance to the tube's middle, from which the tube's radius is taken. With size.x 1 and
    // size.y 0.2, the point (1.5, 0, 0) gives 0.5 - 0.2 = 0.3.
    float along = std::sqrt(local.x * local.x + local.z * local.z) - part.size.x;
    return std::sqrt(along * along + local.y * local.y) - part.size.y;
  }
  const engine::Mesh& mesh = *part.mesh;
  // A point inside a convex mesh lies behind all its planes, so the largest plane distance is
  // negative; a single plane with the point in front makes it positive. The low start lets the
  // first face set the value.
  float outside = -1e9f;
  for (size_t i = 0; i + 2 < mesh.Submeshes[0].size(); i += 3) {
    Vector3 a = mesh.Vertices[mesh.Submeshes[0][i]], b = mesh.Vertices[mesh.Submeshes[0][i + 1]],
            c = mesh.Vertices[mesh.Submeshes[0][i + 2]];
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // A triangle without area has no direction to normalize, so it is left out.
    if (normal.sqrMagnitude() < 1e-12f) continue;
    normal = normal.normalized();
    if (Vector3::Dot(normal, a) < 0) normal = normal * -1.0f;  // convex around its centre: faces point away
    outside = std::max(outside, Vector3::Dot(normal, local - a));
  }
  return outside;
}

enum class Face { In, Out, Unsure };

// A rock face's centre against the statue's parts; within `slack` of a surface it is too close to call
// (hull margins, a ring's facets).
Face Classify(const spire::StatueDescription& statue, Vector3 p) {
  bool unsure = false;
  for (const spire::StatuePart& part : statue.parts) {
    const float slack = part.shape == "ring" ? 0.12f : 0.05f;
    float d = Outside(part, p);
    // Being clearly inside one part settles it, even if an earlier part was too close to call.
    // Unsure therefore only wins over Out: distances of 0.01 and then -0.2 give In.
    if (d < -slack) return Face::In;
    if (d <= slack) unsure = true;
  }
  return unsure ? Face::Unsure : Face::Out;
}

// Marks its cell's face as touched when the statue's colliders meet it.
class FaceProbe : public engine::Component {
 public:
  // Set by the test once the probe is added; while it is null no collider can match it.
  const GameObject* statue = nullptr;
  // Once true it stays true, whatever else the probe meets later.
  bool touched = false;
  void OnTriggerEnter(engine::Collider* other) override { touched = touched || &other->gameObject() == statue; }
};

class StatueInRock : public StatueModels, public testing::WithParamInterface<int> {};

TEST_P(StatueInRock, ARockOfAnySizeLosesExactlyThePartsWhoseSixFacesLieInsideTheStatue) {
  constexpr int ProbeLayer = 9;
  const auto& statues = Statues::Loaded();
  ASSERT_EQ(statues.size(), static_cast<size_t>(Statues::Count));
  const int index = GetParam();
  int removedOverAllSizes = 0;
  for (int n = 3; n <= 10; ++n) {
    SCOPED_TRACE(testing::Message() << statues[index].name << " in a rock of " << n << "³ parts");
    // Clears the scene and the physics, so that the last size's probes and statue do not mix with
    // this one's.
    Reset();
    engine::Physics::Reset();
    // Neighbouring cells have faces in the same place, and a rock of 10³ parts has 6000 probes.
    // Ignoring the layer against itself keeps them from triggering each other.
    engine::Physics::IgnoreLayerCollision(ProbeLayer, ProbeLayer);
    // The rock stands away from the origin, as in a scene: the colliders must follow the statue.
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({4, -3, 12});
    GameObject* statue = Statues::Build(index, &rock->transform());
    // The probes have no body of their own, so the statue brings the one in each pair. Being
    // kinematic, it is not pulled out of its place by gravity.
    statue->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Statues::AddShapeColliders(index, statue);
    // start is the centre of the first cell, which centres the grid on the rock. If RockEdge were
    // 6, n = 3 would give an edge of 2 and centres at -2, 0 and 2.
    const float edge = Statues::RockEdge / n, start = -edge * (n - 1) / 2;
    const Vector3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    struct Cell {
      std::vector<FaceProbe*> probes;
      Face expected;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
          const Vector3 centre{start + edge * i, start + edge * j, start + edge * k};
          Cell cell{{}, Face::In};
          for (Vector3 f : faces) {
            GameObject* probe = GameObject::Create("Face", &rock->transform());
            probe->SetLayer(ProbeLayer);
            // Half an edge from the cell's centre, in the rock's local space. Classify gets the
            // same local point below, so both answers are about the same spot.
            probe->transform().SetLocalPosition(centre + f * (edge / 2));
            auto* box = probe->AddComponent<engine::BoxCollider>();
            // Small against the slack of 0.05, so a touch answers for the face's centre and not
            // for the whole face.
            box->SetSize(Vector3::one() * 0.02f);
            box->SetIsTrigger(true);
            cell.probes.push_back(probe->AddComponent<FaceProbe>());
            cell.probes.back()->statue = statue;
            Face face = Classify(statues[index], centre + f * (edge / 2));
            // The cell starts as In and can only get worse: Unsure replaces In, Out replaces
            // either and is final. It stays In only if its six faces are all In.
            if (face == Face::Out || (face == Face::Unsure && cell.expected == Face::In)) cell.expected = face;
          }
          cells.push_back(std::move(cell));
        }
    // Touches are reported during physics steps, so the probes are read only after these.
    Step(2);
    int unsure = 0;
    for (size_t c = 0; c < cells.size(); ++c) {
      const bool removed = std::all_of(cells[c].probes.begin(), cells[c].probes.end(),
                                       [](const FaceProbe* p) { return p->touched; });
      removedOverAllSizes += removed;
      if (cells[c].expected == Face::Unsure) {
        ++unsure;
        continue;
      }
      EXPECT_EQ(removed, cells[c].expected == Face::In) << "cell " << c;
    }
    // Integer division allows 2 skipped cells of 27 at n = 3 and 100 of 1000 at n = 10. Without
    // this limit, a Classify that called everything unsure would pass.
    EXPECT_LE(unsure, static_cast<int>(cells.size()) / 10) << "the statue's surface is rarely too close to call";
  }
  // In a coarse rock the cells may be too big to fit inside a slim statue, so a single size may
  // remove none; the sum over sizes 3 to 10 may not be zero.
  EXPECT_GT(removedOverAllSizes, 0) << statues[index].name << " hides inside some rock";
}

// Makes one test per statue; Range leaves out its end, so the last index is Count - 1.
INSTANTIATE_TEST_SUITE_P(EveryStatue, StatueInRock, testing::Range(0, Statues::Count));

TEST_F(StatueModels, PicturesAreDrawnOnceAndShowEachStatueOnTransparency) {
  const std::vector<engine::TexturePtr>& pictures = Statues::Pictures();
  ASSERT_EQ(pictures.size(), static_cast<size_t>(Statues::Count));
  // The equal address shows that the list is kept; the next check shows that the texture in it was
  // not replaced.
  EXPECT_EQ(&Statues::Pictures(), &pictures);
  EXPECT_EQ(Statues::Pictures().front(), pictures.front()) << "not drawn again";
  std::vector<std::vector<bool>> silhouettes;
  for (const engine::TexturePtr& picture : pictures) {
    const int w = picture->width(), h = picture->height();
    EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(picture->GetPixel(w - 1, h - 1).a, 0.0f);
    std::vector<bool> shape;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) shape.push_back(picture->GetPixel(x, y).a > 0.5f);
    const auto covered = std::count(shape.begin(), shape.end(), true);
    // For a picture of 64 × 64, which is 4096 pixels, the covered count must lie above 682 and
    // below 3686.
    EXPECT_GT(covered, w * h / 6) << "the statue fills its picture";
    EXPECT_LT(covered, w * h * 9 / 10);
    silhouettes.push_back(std::move(shape));
  }
  // Takes each pair once and compares pixel by pixel over the first one's length, which relies on
  // pictures of equal size. At 64 × 64 more than 204 pixels must differ.
  for (size_t a = 0; a < silhouettes.size(); ++a)
    for (size_t b = a + 1; b < silhouettes.size(); ++b) {
      size_t differing = 0;
      for (size_t i = 0; i < silhouettes[a].size(); ++i) differing += silhouettes[a][i] != silhouettes[b][i];
      EXPECT_GT(differing, silhouettes[a].size() / 20) << "statues " << a << " and " << b << " look alike";
    }
}

// A copy of the shipped statues with one change, read back; the error it gives.
std::string ErrorOf(void (*spoil)(nlohmann::json&)) {
  std::ifstream in(std::string(SPIRE_ASSETS_DIR) + "/" + Statues::AssetFile);
  nlohmann::json json = nlohmann::json::parse(in);
  spoil(json);
  // The process id keeps test processes that run side by side from writing the same file.
  const std::string path = std::filesystem::temp_directory_path() / ("statues_" + std::to_string(::getpid()) + ".json");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before Read
  // opens the file.
  std::ofstream(path) << json.dump();
  try {
    // The second argument is the name used in error texts, which is why they begin with
    // "statues.json" although the copy has another name.
    Statues::Read(path, "statues.json");
  } catch (const spire::AssetError& e) {
    std::filesystem::remove(path);
    return e.what();
  }
  std::filesystem::remove(path);
  return "";
}

TEST(StatueAsset, AMalformedStatueIsNamedByFileFieldAndReason) {
  struct Case {
    const char* error;
    void (*spoil)(nlohmann::json&);
  };
  // Each change breaks one rule: erasing an entry leaves 13 statues of 14, for example, and 2
  // sides is one below the lowest number allowed.
  const Case cases[] = {
      {"statues.json: statues: needs exactly 14 statues", [](nlohmann::json& j) { j["statues"].erase(3); }},
      {"statues.json: statues[2].parts: needs at least one part",
       [](nlohmann::json& j) { j["statues"][2]["parts"] = nlohmann::json::array(); }},
      {"statues.json: statues[0].parts[1].shape: unknown shape \"pyramid\"",
       [](nlohmann::json& j) { j["statues"][0]["parts"][1]["shape"] = "pyramid"; }},
      {"statues.json: statues[5].parts[0]: reaches ", [](nlohmann::json& j) { j["statues"][5]["parts"][0]["at"] = {3, 0, 0}; }},
      {"statues.json: statues[6].parts[2].shape: a capsule's height must be at least twice its radius",
       [](nlohmann::json& j) { j["statues"][6]["parts"][2]["size"] = {0.5, 0.6, 0.5}; }},
      {"statues.json: statues[1].parts[0].color: ", [](nlohmann::json& j) { j["statues"][1]["parts"][0].erase("color"); }},
      {"statues.json: statues[4].parts[1].sides: expected an integer in [3, 32]",
       [](nlohmann::json& j) { j["statues"][4]["parts"][1]["sides"] = 2; }},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.spoil);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // Entries that end in "reaches " or "color: " leave the rest of the text open.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // Shows that the errors above come from the changes and not from the shipped file.
  EXPECT_EQ(ErrorOf([](nlohmann::json&) {}), "") << "the shipped statues read";
}

TEST(StatueAsset, ASpoiledStatueSetStopsTheGameAtStart) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::temp_directory_path() / ("statue_assets_" + std::to_string(::getpid()));
  // A folder left by an earlier run with the same process id would mix with the fresh copy.
  fs::remove_all(assets);
  fs::copy(SPIRE_ASSETS_DIR, assets, fs::copy_options::recursive);
  // Lies inside the copy, so the removal at the end also takes what the runs stored.
  const fs::path data = assets / "data";
  const std::string run = "sim --frames 2 --data-dir '" + data.string() + "'";
  ::setenv("SPIREDASH_ASSETS", assets.c_str(), 1);
  // The unchanged copy has to run first; otherwise the 1 expected below could come from the
  // copying or the command line.
  EXPECT_EQ(testing_support::Spiredash(run), 0) << "the shipped copy plays";
  // Opening the stream empties the file, and an empty list breaks the rule of exactly 14 statues.
  std::ofstream(assets / Statues::AssetFile) << R"({"statues": []})";
  EXPECT_EQ(testing_support::Spiredash(run), 1);
  ::unsetenv("SPIREDASH_ASSETS");
  fs::remove_all(assets);
}

}  // namespace
