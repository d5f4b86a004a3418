// The multiplier tower stage as content: its block templates (from wide to narrow), colours, chest and
// the bar that orbits the tower.
#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "race/control/control.h"
#include "race/themes/rotator.h"
#include "templates/asset_reader.h"
#include "templates/end_game_looks.h"
#include "templates/end_game_template.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Upper bounds handed to SizeUpTo when the two lists are read, so they limit how many entries the
// loops below take in.
constexpr size_t MaxBlockTemplates = 16;
constexpr size_t MaxColors = 32;
// The cylinder mesh and its collider both use this height, so what is seen and what is hit stay
// the same. The spacing between blocks is a separate value, blocksYDelta.
constexpr float BlockHeight = 0.9f;
constexpr int SidesWithText = 4;

// The mesh is made once, here, and captured by the returned function. Blocks made from one
// template therefore share a mesh, while each call creates its own object, labels and component.
EndGameBlocksV2::BlockTemplate MakeBlockTemplate(float radius) {
  engine::MeshPtr mesh = engine::PrimitiveMesh::Cylinder(radius, BlockHeight, 32);
  return [mesh, radius](engine::Transform* parent) {
    GameObject* obj = GameObject::Create("EndGameBlockV2", parent);
    obj->SetLayer(Control::EndGameV2BlockLayer);
    auto* renderer = obj->AddComponent<engine::MeshRenderer>(mesh, LitMaterial(Color::white()));
    obj->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // The collider is a square box around a round block. With a radius of 2 it measures 4 by 0.9
    // by 4, so its corners lie about 2.83 from the axis while the visible wall is at 2.
    obj->AddComponent<engine::BoxCollider>()->SetSize({radius * 2.0f, BlockHeight, radius * 2.0f});
    EndGameBlockV2::Parts parts;
    parts.renderer = renderer;
    // One label on each side, so one always faces the camera as the block turns.
    for (int side = 0; side < SidesWithText; ++side) {
      // Labels start on the -x side and are carried round in quarter turns. The extra 0.02 holds
      // the text just off the wall, so the two surfaces do not flicker through each other.
      const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(side), 0.0f);
      engine::TextMesh* text = AddText(&obj->transform(), "Multiplier", turn * Vector3(-(radius + 0.02f), 0.0f, 0.0f), 0.6f, Color::white());
      // Both rotations are about the vertical axis, so their angles add up: side 1 ends at 180
      // degrees, side 2 at 270.
      text->transform().SetLocalRotation(turn * engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
      parts.multiplierTexts.push_back(text);
    }
    auto* block = obj->AddComponent<EndGameBlockV2>();
    block->Configure(parts);
    return block;
  };
}

// Both numbers are copied into the returned function, so nothing from the description has to
// outlive this call.
EndGameZoneV2::ChestTemplate MakeChestV2Template(float coins, int coinObjects) {
  return [coins, coinObjects](engine::Transform* parent) {
    ChestView view = MakeChestView(parent, "EndGameChestV2", coinObjects);
    GameObject* hitbox = GameObject::Create("Hitbox", &view.root->transform());
    hitbox->SetLayer(Control::EndGameV2ChestLayer);
    // Half of the collider's height of 1.1, so the box stands on the chest's origin and reaches
    // from 0 to 1.1.
    hitbox->transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
    hitbox->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    hitbox->AddComponent<engine::BoxCollider>()->SetSize({1.4f, 1.1f, 1.4f});
    EndGameChestV2::Parts parts;
    parts.lid = view.lid;
    parts.openConfettiEffects = view.confetti;
    parts.openShineEffect = view.shine;
    parts.coinsCount = coins;
    // The component goes on the root of the view, while the collider sits on a child with its own
    // layer.
    auto* chest = view.root->AddComponent<EndGameChestV2>();
    chest->Configure(parts);
    return chest;
  };
}

// A red bar standing beside the tower and orbiting it: a knife that meets it crashes.
GameObject* MakeObstacle(engine::Transform* parent, const EndGameTowerV2Description& d) {
  // The first radius is taken as the widest. Nothing sorts the list, so the content must give it
  // from wide to narrow or the bar may cut through a wider block. front() also needs a non-empty
  // list, which is why the reader rejects an empty one.
  const float radius = d.blockRadii.front() + 0.6f;
  const float height = d.blocksYDelta * 3.0f;
  GameObject* pivot = GameObject::Create("Obstacle", parent);
  // The pivot stays on the tower's axis and only turns. The bar is a child placed off-centre, so
  // this turning is what makes it orbit.
  pivot->AddComponent<Rotator>()->Configure({d.obstacleSpeed, 1.0f, Vector3::up(), false});
  GameObject* bar = GameObject::Create("Bar", &pivot->transform());
  bar->SetLayer(Control::EndGameV2ObstacleLayer);
  // The bar starts two block spacings up and is three tall. With a spacing of 1 its centre is at
  // 3.5 and it covers heights 2 to 5.
  bar->transform().SetLocalPosition({0.0f, height * 0.5f + d.blocksYDelta * 2.0f, -radius});
  static const engine::MeshPtr mesh = engine::PrimitiveMesh::Box({0.9f, 1.0f, 0.4f});
  // The shared mesh is one unit tall, so the y scale is the height itself. The collider below is
  // given the same unscaled size as the mesh; change the two together.
  bar->transform().SetLocalScale({1.0f, height, 1.0f});
  bar->AddComponent<engine::MeshRenderer>(mesh, LitMaterial(Color::Hex(0xe23b3b)));
  bar->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  bar->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 1.0f, 0.4f});
  return pivot;
}

EndGameZoneV2* BuildZone(const EndGameTowerV2Description& d, engine::Transform* parent, Vector3 position) {
  GameObject* root = GameObject::Create("EndGameZoneV2", parent);
  root->transform().SetPosition(position);
  GameObject* tower = GameObject::Create("Blocks", &root->transform());
  auto* blocks = tower->AddComponent<EndGameBlocksV2>();
  EndGameBlocksV2::Parts blockParts;
  // One template for each radius, in the order of the description.
  for (float radius : d.blockRadii) blockParts.blockTemplates.push_back(MakeBlockTemplate(radius));
  blockParts.colors = d.colors;
  blockParts.blocksYDelta = d.blocksYDelta;
  blocks->Configure(blockParts);
  EndGameZoneV2::Parts parts;
  parts.blocks = blocks;
  parts.chestTemplate = MakeChestV2Template(d.chestCoins, d.chestCoinObjects);
  parts.cameraOffset = d.cameraOffset;
  parts.cameraRotation = d.cameraRotation;
  // The obstacle hangs under the zone's root and not under "Blocks", so moving or turning the
  // tower does not carry the bar along.
  parts.obstacle = MakeObstacle(&root->transform(), d);
  auto* zone = root->AddComponent<EndGameZoneV2>();
  zone->Configure(parts);
  return zone;
}

}  // namespace

std::shared_ptr<EndGameTowerV2Description> ReadMultiplierTower(const AssetReader& section) {
  auto d = std::make_shared<EndGameTowerV2Description>();
  d->zoneOffset = section["zoneOffset"].Vector3In(-100.0f, 100.0f);
  d->cameraOffset = section["camera"]["offset"].Vector3In(-100.0f, 100.0f);
  d->cameraRotation = section["camera"]["rotation"].Vector3In(-360.0f, 360.0f);
  AssetReader radii = section["blockRadii"];
  // The order of the list is kept as written, and MakeObstacle relies on the first entry.
  for (size_t i = 0, n = radii.SizeUpTo(MaxBlockTemplates); i < n; ++i) d->blockRadii.push_back(radii[i].FloatIn(1.8f, 6.0f));
  if (d->blockRadii.empty()) radii.Fail("needs at least one block template");
  AssetReader colors = section["colors"];
  for (size_t i = 0, n = colors.SizeUpTo(MaxColors); i < n; ++i) d->colors.push_back(colors[i].Color());
  if (d->colors.empty()) colors.Fail("needs at least one colour");
  d->blocksYDelta = section["blocksYDelta"].FloatIn(0.5f, 5.0f);
  d->chestCoins = section["chest"]["coins"].FloatIn(0.0f, 100000.0f);
  d->chestCoinObjects = section["chest"]["coinObjects"].IntIn(1, 64);
  // The range runs to both sides of zero, so the content picks the direction of the orbit by the
  // sign.
  d->obstacleSpeed = section["obstacleSpeed"].FloatIn(-720.0f, 720.0f);
  return d;
}

// The captured pointer keeps the description alive for as long as the template exists. The zone is
// put at the position the caller passes; zoneOffset is not added here.
EndGameZoneV2Template MakeEndGameZoneV2Template(std::shared_ptr<const EndGameTowerV2Description> description) {
  return [description](engine::Transform* parent, Vector3 position) { return BuildZone(*description, parent, position); };
}

}  // namespace spire
