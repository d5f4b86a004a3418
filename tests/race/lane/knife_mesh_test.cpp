// Knives of one template draw the same meshes, and wobbling one knife leaves the others' shapes alone.
#include <gtest/gtest.h>

#include "platform/render/mesh_bender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "race/knife.h"
#include "support/headless_scene.h"
#include "templates/knife_template.h"

namespace {

using engine::MeshRenderer;

class KnifeMeshTest : public testing_support::HeadlessScene {};

// Null means either that the path leads nowhere or that the part has no renderer. The loop in the
// test asserts every path it uses before the meshes are read.
MeshRenderer* Part(spire::Knife* knife, const char* path) {
  engine::Transform* part = knife->transform().Find(path);
  return part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

TEST_F(KnifeMeshTest, KnivesShareTheirTemplatesMeshesAndABendTouchesOnlyItsOwnKnife) {
  auto description = std::make_shared<spire::KnifeDescription>();
  description->bladeLength = 1.2f;
  description->handleLength = 0.6f;
  description->colors = {engine::Color::Hex(0x2aa8c4)};
  description->botColors = {engine::Color::Hex(0xf08a2c)};
  description->particleProgress = {{4, 0.0f}};
  // Both knives come from this one template, which is the condition for sharing. Their different
  // heights must not matter to the meshes.
  spire::KnifeTemplate knifeTemplate = spire::MakeKnifeTemplate(description, true);
  spire::Knife* first = knifeTemplate(nullptr, {0, 0, 0}, engine::Quaternion::identity());
  spire::Knife* second = knifeTemplate(nullptr, {0, 1, 0}, engine::Quaternion::identity());

  for (const char* path : {"Mesh/Blade", "Mesh/Guard", "Mesh/Handle", "Hole"}) {
    // Names the path in a failure message, since the same three checks run for four parts.
    SCOPED_TRACE(path);
    ASSERT_NE(Part(first, path), nullptr);
    ASSERT_NE(Part(first, path)->mesh(), nullptr);
    EXPECT_EQ(Part(first, path)->mesh(), Part(second, path)->mesh());
  }

  MeshRenderer* bladeOfSecond = Part(second, "Mesh/Blade");
  // Copies the vertices, so the last check compares with the shape before the bend even if the
  // mesh is changed in place.
  const std::vector<engine::Vector3> straight = bladeOfSecond->mesh()->Vertices;
  auto* bender = Part(first, "Mesh/Blade")->gameObject().AddComponent<engine::MeshBender>();
  bender->SetAngle(40.0f);
  // Different pointers prove that the bent blade has its own mesh. The two vertex checks are still
  // needed: one shows that the bend did something, the other that it did not reach the second
  // knife.
  EXPECT_NE(Part(first, "Mesh/Blade")->mesh(), bladeOfSecond->mesh());
  EXPECT_NE(Part(first, "Mesh/Blade")->mesh()->Vertices, straight);
  EXPECT_EQ(bladeOfSecond->mesh()->Vertices, straight);
}

}  // namespace
