// Knives of one template (and of templates made from one description) draw the same meshes, and wobbling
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

MeshRenderer* Part(spire::Knife* knife, const char* path) {
  engine::Transform* part = knife->transform().Find(path);
  return part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

std::shared_ptr<spire::KnifeDescription> Description(float bladeLength) {
  auto description = std::make_shared<spire::KnifeDescription>();
  description->bladeLength = bladeLength;
  description->handleLength = 0.6f;
  description->colors = {engine::Color::Hex(0x2aa8c4)};
  description->botColors = {engine::Color::Hex(0xf08a2c)};
  description->particleProgress = {{4, 0.0f}};
  return description;
}

float BladeLength(spire::Knife* knife) {
  return Part(knife, "Mesh/Blade")->mesh()->CalculateBounds().size().z;
}

TEST_F(KnifeMeshTest, KnivesShareTheirTemplatesMeshesAndABendTouchesOnlyItsOwnKnife) {
  spire::KnifeTemplate knifeTemplate = spire::MakeKnifeTemplate(Description(1.2f), true);
  spire::Knife* first = knifeTemplate(nullptr, {0, 0, 0}, engine::Quaternion::identity());
  spire::Knife* second = knifeTemplate(nullptr, {0, 1, 0}, engine::Quaternion::identity());

  for (const char* path : {"Mesh/Blade", "Mesh/Guard", "Mesh/Handle", "Hole"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(Part(first, path), nullptr);
    ASSERT_NE(Part(first, path)->mesh(), nullptr);
    EXPECT_EQ(Part(first, path)->mesh(), Part(second, path)->mesh());
  }

  MeshRenderer* bladeOfSecond = Part(second, "Mesh/Blade");
  const std::vector<engine::Vector3> straight = bladeOfSecond->mesh()->Vertices;
  auto* bender = Part(first, "Mesh/Blade")->gameObject().AddComponent<engine::MeshBender>();
  bender->SetAngle(40.0f);
  EXPECT_NE(Part(first, "Mesh/Blade")->mesh(), bladeOfSecond->mesh());
  EXPECT_NE(Part(first, "Mesh/Blade")->mesh()->Vertices, straight);
  EXPECT_EQ(bladeOfSecond->mesh()->Vertices, straight);
}

// Each level load makes its lane templates again from the loaded descriptions.
TEST_F(KnifeMeshTest, TemplatesOfOneDescriptionShareMeshesAndANewDescriptionGetsItsOwnShape) {
  auto description = Description(1.2f);
  spire::Knife* fromFirstLevel = spire::MakeKnifeTemplate(description, true)(nullptr, {}, engine::Quaternion::identity());
  spire::Knife* fromNextLevel = spire::MakeKnifeTemplate(description, false)(nullptr, {}, engine::Quaternion::identity());
  EXPECT_EQ(Part(fromFirstLevel, "Mesh/Blade")->mesh(), Part(fromNextLevel, "Mesh/Blade")->mesh());

  const float shortBlade = BladeLength(fromFirstLevel);
  description.reset();
  auto longer = Description(2.4f);
  spire::Knife* longKnife = spire::MakeKnifeTemplate(longer, true)(nullptr, {}, engine::Quaternion::identity());
  EXPECT_GT(BladeLength(longKnife), shortBlade + 1.0f);
}

}  // namespace
