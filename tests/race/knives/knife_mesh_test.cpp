// Knives of one template (and of templates made from one description) draw the same meshes, skins included, and wobbling
// one knife leaves the others' shapes alone.
#include <gtest/gtest.h>

#include "platform/render/mesh_bender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "support/headless_scene.h"
#include "templates/knife_template.h"

namespace {

using engine::MeshRenderer;

class KnifeMeshTest : public testing_support::HeadlessScene {};

// Gives null both for a path that is not there and for a part without a renderer, so a test must
// assert the result before it uses the mesh.
MeshRenderer* Part(spire::Knife* knife, const char* path) {
  engine::Transform* part = knife->transform().Find(path);
  return part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

// The blade comes with the knife's skin: the first part of the skin model under "Mesh/Skin".
MeshRenderer* Blade(spire::Knife* knife) {
  engine::Transform* skin = knife->transform().Find("Mesh/Skin");
  // The checks run left to right, so no GetChild(0) is reached on an empty parent. A knife without
  // a skin, or with an empty skin model, gives null and fails an ASSERT instead of crashing the
  // test.
  if (!skin || skin->childCount() == 0 || skin->GetChild(0)->childCount() == 0) return nullptr;
  return skin->GetChild(0)->GetChild(0)->gameObject().GetComponent<MeshRenderer>();
}

// Each call makes a new object, so two calls with the same length still give two descriptions. A
// test of sharing has to pass one pointer to both templates.
std::shared_ptr<spire::KnifeDescription> Description(float handleLength) {
  auto description = std::make_shared<spire::KnifeDescription>();
  description->bladeLength = 1.2f;
  description->handleLength = handleLength;
  description->colors = {engine::Color::Hex(0x2aa8c4)};
  description->botColors = {engine::Color::Hex(0xf08a2c)};
  description->particleProgress = {{4, 0.0f}};
  return description;
}

// Measures the mesh itself along z, the axis the handle's length runs on. There is no null check,
// so the knife must have a "Mesh/Handle" part with a mesh.
float HandleLength(spire::Knife* knife) {
  return Part(knife, "Mesh/Handle")->mesh()->CalculateBounds().size().z;
}

TEST_F(KnifeMeshTest, KnivesShareTheirTemplatesMeshesAndABendTouchesOnlyItsOwnKnife) {
  spire::KnifeTemplate knifeTemplate = spire::MakeKnifeTemplate(Description(0.6f), true);
  spire::Knife* first = knifeTemplate(nullptr, {0, 0, 0}, engine::Quaternion::identity());
  spire::Knife* second = knifeTemplate(nullptr, {0, 1, 0}, engine::Quaternion::identity());

  for (const char* path : {"Mesh/Handle", "Hole"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(Part(first, path), nullptr);
    ASSERT_NE(Part(first, path)->mesh(), nullptr);
    // Compares the mesh pointers, not the shapes: two equal copies would fail here.
    EXPECT_EQ(Part(first, path)->mesh(), Part(second, path)->mesh());
  }
  ASSERT_NE(Blade(first), nullptr);
  ASSERT_NE(Blade(second), nullptr);
  EXPECT_EQ(Blade(first)->mesh(), Blade(second)->mesh());

  MeshRenderer* bladeOfSecond = Blade(second);
  // A copy, not a reference. If the bend changed the shared mesh in place, a reference would
  // change with it and the last check could not fail.
  const std::vector<engine::Vector3> straight = bladeOfSecond->mesh()->Vertices;
  auto* bender = Blade(first)->gameObject().AddComponent<engine::MeshBender>();
  bender->SetAngle(40.0f);
  // The bent blade has to leave the shared mesh for one of its own. The next two checks then show
  // that the new mesh is really deformed and that the shared one kept its vertices.
  EXPECT_NE(Blade(first)->mesh(), bladeOfSecond->mesh());
  EXPECT_NE(Blade(first)->mesh()->Vertices, straight);
  EXPECT_EQ(bladeOfSecond->mesh()->Vertices, straight);
}

// Each level load makes its lane templates again from the loaded descriptions.
TEST_F(KnifeMeshTest, TemplatesOfOneDescriptionShareMeshesAndANewDescriptionGetsItsOwnShape) {
  auto description = Description(0.6f);
  // The template is a temporary that is gone after this statement, while the knife made from it is
  // used to the end of the test.
  spire::Knife* fromFirstLevel = spire::MakeKnifeTemplate(description, true)(nullptr, {}, engine::Quaternion::identity());
  // The flag picks the other side this time, so this also shows that the side does not split the
  // meshes.
  spire::Knife* fromNextLevel = spire::MakeKnifeTemplate(description, false)(nullptr, {}, engine::Quaternion::identity());
  EXPECT_EQ(Part(fromFirstLevel, "Mesh/Handle")->mesh(), Part(fromNextLevel, "Mesh/Handle")->mesh());
  EXPECT_EQ(Blade(fromFirstLevel)->mesh(), Blade(fromNextLevel)->mesh()) << "both sides wear the default skin";

  // Kept as a plain number, so the comparison at the end needs nothing from the first description.
  const float shortHandle = HandleLength(fromFirstLevel);
  // Drops the test's own hold on the old description before the next one is made. If nothing else
  // holds it, the new one may land at the same address, and meshes looked up by bare address would
  // then come back with the short handle.
  description.reset();
  auto longer = Description(1.8f);
  spire::Knife* longKnife = spire::MakeKnifeTemplate(longer, true)(nullptr, {}, engine::Quaternion::identity());
  // The handles differ by 1.8 - 0.6 = 1.2, so a margin of 1.0 passes for the right shape and fails
  // if the 0.6 mesh is used again.
  EXPECT_GT(HandleLength(longKnife), shortHandle + 1.0f);
}

}  // namespace
