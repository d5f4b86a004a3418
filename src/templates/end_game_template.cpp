/*
 * Reads a bonus stage from its JSON file and builds the scene objects for it.
 * ReadEndGameDescription checks the values once and stores them in a description;
 * MakeEndGameZoneTemplate wraps that in a function which runs BuildZone whenever a stage is
 * wanted. BuildZone creates the ring of balls, the tower, the knife stock and the collector, gives
 * them templates for the objects they spawn later, and connects them through the zone.
 * BuildLootBox stands apart: it puts the same chest on a race lane, with fixed values instead of a
 * description.
 */
#include "templates/end_game_template.h"

#include "opponents_and_results/end_game/end_game_ball.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_block_crashed.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_blocks_settings.h"
#include "opponents_and_results/end_game/end_game_chest.h"
#include "opponents_and_results/end_game/end_game_collectible.h"
#include "opponents_and_results/end_game/end_game_collectible_collector.h"
#include "opponents_and_results/end_game/end_game_control.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/end_game/loot_box_controller.h"
#include "opponents_and_results/end_game/loot_box_enabler.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "race/themes/trigger_event_handler.h"
#include "templates/asset_reader.h"
#include "templates/coin_layout.h"
#include "templates/end_game_looks.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr size_t MaxBlockSettings = 16;
constexpr size_t MaxAngleSteps = 32;
constexpr size_t MaxColorGroups = 32;
constexpr size_t MaxColors = 16;
constexpr size_t MaxPatterns = 16;
constexpr float PieceSize = 0.35f;

// Meshes and the stripe texture that do not depend on the description, kept once and shared
// between stages. The block mesh is missing here because its shape and size come from the file.
struct StageLooks {
  engine::MeshPtr ball = engine::PrimitiveMesh::Sphere(0.5f, 20, 14);
  engine::TexturePtr ballStripes = engine::Texture::Stripes({Color::Hex(0x2fb6c9), Color::white(), Color::Hex(0x2f6fd8)}, 6);
  engine::MeshPtr blade = engine::PrimitiveMesh::Box({0.06f, 0.22f, 0.9f});
  engine::MeshPtr handle = engine::PrimitiveMesh::Box({0.1f, 0.16f, 0.45f});
  engine::MeshPtr inBlockCoin = engine::PrimitiveMesh::Cylinder(0.35f, 0.08f, 20);
  engine::MeshPtr piece = engine::PrimitiveMesh::Box({PieceSize, PieceSize, PieceSize});
  engine::MeshPtr roof = engine::PrimitiveMesh::Cone(0.5f, 1.0f, 24);
};

// Built on first use rather than at program start, then kept until the program ends.
const StageLooks& Looks() {
  static const StageLooks looks;
  return looks;
}

// The size is the full width, so cylinders get half of it as radius: size 2 gives radius 1. A
// hexagon is a cylinder with six sides. Anything else becomes a box, which is why the reader
// refuses unknown shape names beforehand.
engine::MeshPtr BlockMesh(const EndGameBlockLook& look) {
  if (look.shape == "cylinder") return engine::PrimitiveMesh::Cylinder(look.size * 0.5f, EndGameBlock::Height, 28);
  if (look.shape == "hexagon") return engine::PrimitiveMesh::Cylinder(look.size * 0.5f, EndGameBlock::Height, 6);
  return engine::PrimitiveMesh::Box({look.size, EndGameBlock::Height, look.size});
}

// Broken pieces: four cubes tinted like the block, pushed apart and gone after their lifetime.
void MakeCrashedPieces(engine::Transform* parent, Vector3 position, engine::Quaternion rotation, Color color) {
  // Centres lie 0.45 out on both axes, 0.9 apart, and a cube is 0.35 wide, so the pieces start
  // with a gap of 0.55 and do not overlap.
  const float spread = 0.45f;
  for (float x : {-spread, spread})
    for (float z : {-spread, spread}) {
      GameObject* obj = GameObject::Create("EndGameBlockCrashed", parent);
      obj->SetLayer(engine::LayerMask::NameToLayer(EndGameKnife::NoCollisionLayer));
      // The offset is turned by the block's rotation, so the four pieces appear at the corners of
      // the block as it stood when it broke.
      obj->transform().SetPosition(position + rotation * Vector3(x, 0.0f, z));
      obj->transform().SetRotation(rotation);
      // Alpha is forced to 1, so the pieces are opaque even when the block's colour was
      // see-through.
      obj->AddComponent<engine::MeshRenderer>(Looks().piece, LitMaterial(Color(color.r, color.g, color.b, 1.0f)));
      obj->AddComponent<engine::BoxCollider>()->SetSize({PieceSize, PieceSize, PieceSize});
      obj->AddComponent<engine::Rigidbody>();
      // All four pieces get the same centre, not their own position, so they share one point of
      // reference.
      obj->AddComponent<EndGameBlockCrashed>()->SetTowerBase(position);
    }
}

// The mesh and the coin template are made once here and captured, so blocks from one look share
// them. The look is copied into the function, which therefore does not depend on the caller's
// variable staying alive.
EndGameBlockTemplate MakeBlockTemplate(const EndGameBlockLook& look) {
  engine::MeshPtr mesh = BlockMesh(look);
  CoinTemplate coin = MakeSceneCoinTemplate(false);
  return [look, mesh, coin](engine::Transform* parent) {
    GameObject* obj = GameObject::Create("EndGameBlock", parent);
    obj->SetLayer(engine::LayerMask::NameToLayer(EndGameBlock::BlockLayerName));
    // Created afresh for each block, unlike the shared meshes, so recolouring one block leaves its
    // neighbours alone.
    auto* renderer = obj->AddComponent<engine::MeshRenderer>(
        mesh, engine::Material::Create(engine::ShaderKind::Lit, Color::white(), engine::RenderQueue::Opaque));
    auto* collider = obj->AddComponent<engine::BoxCollider>();
    // The collider is a box for all three shapes, so at the corners of a cylinder or hexagon it
    // reaches past the visible side.
    collider->SetSize({look.size, EndGameBlock::Height, look.size});
    GameObject* roof = GameObject::Create("Roof", &obj->transform());
    // The cone has diameter 1 and height 1, so the scale gives it the block's width and a height
    // of 0.5.
    roof->transform().SetLocalScale({look.size, 0.5f, look.size});
    roof->AddComponent<engine::MeshRenderer>(Looks().roof, LitMaterial(Color::white()));
    // Hidden at first; the block receives the object in its parts and can switch it on.
    roof->SetActive(false);
    auto* block = obj->AddComponent<EndGameBlock>();
    EndGameBlock::Parts parts;
    parts.renderer = renderer;
    parts.opaqueMesh = mesh;
    // Both slots hold the same mesh, so a switch between them does not change the block's outline.
    parts.transparentMesh = mesh;
    parts.roof = roof;
    parts.collider = collider;
    parts.crashedTemplate = MakeCrashedPieces;
    parts.coinTemplate = coin;
    parts.rotationSpeed = look.rotationSpeed;
    parts.coinsCount = look.coinsCount;
    parts.coinValue = look.coinValue;
    block->Configure(parts);
    return block;
  };
}

// A plain picture of a coin with neither collider nor collector, so it cannot be picked up.
// BuildZone passes this function itself as the template, so its signature has to match the one
// EndGameBlocks expects.
void AddInBlockCoin(engine::Transform* block) {
  GameObject* obj = GameObject::Create("InBlockCoin", block);
  obj->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  obj->AddComponent<engine::MeshRenderer>(Looks().inBlockCoin, LitMaterial(Color::Hex(0xffc83d)));
}

// The two numbers are independent: the first is the amount given to the chest component, the
// second is how many coin objects are drawn inside. Changing one does not change the other.
EndGameBlocks::ChestTemplate MakeChestTemplate(float coins, int coinObjects) {
  return [coins, coinObjects](engine::Transform* parent) {
    ChestView view = MakeChestView(parent, "EndGameChest", coinObjects);
    EndGameChest::Parts parts;
    parts.lid = view.lid;
    parts.openConfettiEffects = view.confetti;
    parts.openShineEffect = view.shine;
    parts.coinsCount = coins;
    auto* chest = view.root->AddComponent<EndGameChest>();
    chest->Configure(parts);
    return chest;
  };
}

EndGameBalls::BallTemplate MakeBallTemplate() {
  return [](engine::Transform* parent) {
    GameObject* obj = GameObject::Create("EndGameBall", parent);
    obj->SetLayer(engine::LayerMask::NameToLayer(EndGameKnife::BallLayer));
    auto* renderer = obj->AddComponent<engine::MeshRenderer>(Looks().ball, LitMaterial(Color::white(), Looks().ballStripes));
    auto* collider = obj->AddComponent<engine::SphereCollider>();
    // Same radius as the sphere mesh, so what is seen and what is hit agree; change both together.
    collider->SetRadius(0.5f);
    auto* ball = obj->AddComponent<EndGameBall>();
    EndGameBall::Parts parts;
    parts.renderer = renderer;
    parts.collider = collider;
    // The burst is a child of the ball, so it goes wherever the ball goes and is destroyed along
    // with it.
    parts.explosionParticle = AddBurst(&obj->transform(), "Explosion", Color::Hex(0xffffff), Color::Hex(0x2fb6c9), 30);
    ball->Configure(parts);
    return ball;
  };
}

// A ring coin: the scene coin that flies, on a kinematic body so the collector's volume notices it.
EndGameBalls::CollectibleTemplate MakeCollectibleTemplate() {
  // Built with false, so a knife passing through does not collect the inner coin.
  CoinTemplate coin = MakeSceneCoinTemplate(false);
  return [coin](engine::Transform* parent) {
    GameObject* obj = GameObject::Create("EndGameCollectible", parent);
    obj->SetLayer(engine::LayerMask::NameToLayer(EndGameCollectible::LayerName));
    auto* body = obj->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity or collisions, so the position stays under the
    // control of code.
    body->SetIsKinematic(true);
    auto* collider = obj->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.3f);
    // The coin is built at this object's own position and becomes its child, so moving the parent
    // carries it along. It brings its own trigger collider, but the collectible is configured with
    // the one made above.
    CollectibleHUDCollector* flying = coin(&obj->transform(), obj->transform().position(), engine::Quaternion::identity());
    auto* collectible = obj->AddComponent<EndGameCollectible>();
    collectible->Configure({flying, collider});
    return collectible;
  };
}

EndGameKnives::KnifeTemplate MakeKnifeTemplate(float spinSpeed) {
  return [spinSpeed](engine::Transform* parent, engine::Transform* point) {
    GameObject* obj = GameObject::Create("EndGameKnife", parent);
    // Starts on the layer that takes no part in collisions, the same one the broken pieces use.
    obj->SetLayer(engine::LayerMask::NameToLayer(EndGameKnife::NoCollisionLayer));
    // The point is optional: without it the knife keeps the position and rotation it got on
    // creation under its parent.
    if (point) {
      obj->transform().SetPosition(point->position());
      obj->transform().SetRotation(point->rotation());
    }
    GameObject* blade = GameObject::Create("Blade", &obj->transform());
    // The blade runs along z from -0.2 to 0.7 and the handle from -0.625 to -0.175, so they
    // overlap by 0.025 and show no gap. Forward is the cutting end.
    blade->transform().SetLocalPosition({0.0f, 0.0f, 0.25f});
    blade->AddComponent<engine::MeshRenderer>(Looks().blade, LitMaterial(Color::Hex(0xd9dee5)));
    GameObject* handle = GameObject::Create("Handle", &obj->transform());
    handle->transform().SetLocalPosition({0.0f, 0.0f, -0.4f});
    handle->AddComponent<engine::MeshRenderer>(Looks().handle, LitMaterial(Color::Hex(0x5a3a22)));
    auto* knife = obj->AddComponent<EndGameKnife>();
    knife->SetRotationSpeed(spinSpeed);
    return knife;
  };
}

// Builds the parts in order of dependence: the balls come before the blocks, which take a pointer
// to them, and the zone is configured last, when all of its parts exist. The description is passed
// by reference and its values are copied or shared into the parts, so one description can serve
// several stages.
EndGameZone* BuildZone(const EndGameDescription& d, engine::Transform* parent, Vector3 position) {
  GameObject* root = GameObject::Create("EndGameZone", parent);
  root->transform().SetPosition(position);
  auto* zone = root->AddComponent<EndGameZone>();

  GameObject* cameraPoint = GameObject::Create("CameraPoint", &root->transform());
  cameraPoint->transform().SetLocalPosition(d.cameraPosition);
  cameraPoint->transform().SetLocalEulerAngles(d.cameraRotation);

  GameObject* ring = GameObject::Create("Balls", &root->transform());
  auto* balls = ring->AddComponent<EndGameBalls>();
  EndGameBalls::Parts ballParts;
  ballParts.ballTemplate = MakeBallTemplate();
  ballParts.centerPoint = &ring->transform();
  ballParts.nearBallsDeltaAngle = d.nearBallsDeltaAngle;
  ballParts.radius = d.ringRadius;
  ballParts.rotationPatterns = d.rotationPatterns;
  ballParts.collectibleTemplate = MakeCollectibleTemplate();
  // Lifts the ring by half a block's height. The ring object is also the centre point, so this has
  // to stay ahead of Configure in case positions are read there.
  ring->transform().SetLocalPosition({0.0f, EndGameBlock::Height * 0.5f, 0.0f});
  balls->Configure(ballParts);

  GameObject* tower = GameObject::Create("Blocks", &root->transform());
  auto* blocks = tower->AddComponent<EndGameBlocks>();
  EndGameBlocks::Parts blockParts;
  blockParts.firstBlockPoint = &tower->transform();
  // These entries are shared pointers held by the description, so two stages built from it use the
  // same settings objects and see each other's changes to them.
  blockParts.settings = d.blockSettings;
  blockParts.generationDelay = d.generationDelay;
  blockParts.generationPeriod = d.generationPeriod;
  blockParts.chestTemplate = MakeChestTemplate(d.chestCoins, d.chestCoinObjects);
  blockParts.inBlockCoinTemplate = AddInBlockCoin;
  blockParts.balls = balls;
  blocks->Configure(blockParts);

  GameObject* stock = GameObject::Create("Knives", &root->transform());
  auto* knives = stock->AddComponent<EndGameKnives>();
  GameObject* knifePoint = GameObject::Create("KnifePoint", &stock->transform());
  knifePoint->transform().SetLocalPosition(d.knifePoint);
  EndGameKnives::Parts knifeParts;
  knifeParts.knifeTemplate = MakeKnifeTemplate(d.knifeSpinSpeed);
  knifeParts.knifePoint = &knifePoint->transform();
  // The counter hangs 1.2 below the knife point and moves with it when the file changes that
  // point.
  knifeParts.countText = AddText(&stock->transform(), "CountText", d.knifePoint + Vector3(0.0f, -1.2f, 0.0f), 1.0f, Color::white());
  knifeParts.loseInfoText =
      AddText(&stock->transform(), "LoseInfoText", Vector3(-4.0f, 3.5f, d.cameraPosition.z), 0.8f, Color::Hex(0xff5a4f));
  // The text exists from the start but stays hidden until the stage switches it on.
  knifeParts.loseInfoText->gameObject().SetActive(false);
  knifeParts.fullCount = d.knivesCount;
  knives->Configure(knifeParts);

  auto* control = root->AddComponent<EndGameControl>();
  control->SetAccelerationSettings(d.acceleration);

  // Across the knives' path where it meets the ring, as deep as a group of collectibles.
  GameObject* collectorObject = GameObject::Create("EndGameCollectibleCollector", &root->transform());
  // The volume lies on the collectibles' own layer, so that layer has to be allowed to touch
  // itself for the trigger to notice them.
  collectorObject->SetLayer(engine::LayerMask::NameToLayer(EndGameCollectible::LayerName));
  // With a ring radius of 3 the centre is at z -2, and the depth of 3 set below makes the volume
  // reach from -3.5 to -0.5, which takes in the near side of the ring at -3.
  collectorObject->transform().SetLocalPosition({d.knifePoint.x, EndGameBlock::Height * 0.5f + EndGameCollectible::CentreRise,
                                                 -(d.ringRadius - 1.0f)});
  auto* collectorVolume = collectorObject->AddComponent<engine::BoxCollider>();
  collectorVolume->SetIsTrigger(true);
  collectorVolume->SetSize({0.8f, 0.8f, 3.0f});
  auto* collector = collectorObject->AddComponent<EndGameCollectibleCollector>();

  EndGameZone::Parts parts;
  parts.blocks = blocks;
  parts.knives = knives;
  parts.balls = balls;
  parts.control = control;
  parts.cameraPoint = &cameraPoint->transform();
  parts.collectibleCollector = collector;
  zone->Configure(parts);
  return zone;
}

}  // namespace

// Reads the whole file before a stage is built, so a bad value stops loading rather than a running
// race. Fields read through FloatInOr may be left out and take the default in the last argument.
// The result is shared because the zone template keeps it.
std::shared_ptr<EndGameDescription> ReadEndGameDescription(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader file(json, displayName);
  auto d = std::make_shared<EndGameDescription>();
  d->source = displayName;
  d->zoneOffset = file["zoneOffset"].Vector3In(-100.0f, 100.0f);
  d->cameraPosition = file["camera"]["position"].Vector3In(-100.0f, 100.0f);
  d->cameraRotation = file["camera"]["rotation"].Vector3In(-360.0f, 360.0f);
  d->generationDelay = file.FloatInOr("generationDelay", 0.0f, 10.0f, 0.0f);
  d->generationPeriod = file.FloatInOr("generationPeriod", 0.0f, 1.0f, 0.02f);
  AssetReader looks = file["blocks"];
  for (size_t i = 0, n = looks.SizeUpTo(MaxBlockSettings); i < n; ++i) {
    AssetReader entry = looks[i];
    EndGameBlockLook look;
    look.shape = entry["shape"].Name();
    // This check has to stay in step with BlockMesh, which would silently turn an unknown name
    // into a box.
    if (look.shape != "box" && look.shape != "cylinder" && look.shape != "hexagon")
      entry["shape"].Fail("expected \"box\", \"cylinder\" or \"hexagon\"");
    look.size = entry["size"].FloatIn(0.5f, 10.0f);
    look.rotationSpeed = entry["rotationSpeed"].FloatIn(-720.0f, 720.0f);
    look.coinsCount = entry["coinsCount"].IntIn(0, 100);
    look.coinValue = entry["coinValue"].FloatIn(0.0f, 1000.0f);
    std::vector<float> angles;
    AssetReader angleList = entry["deltaAngles"];
    for (size_t a = 0, m = angleList.SizeUpTo(MaxAngleSteps); a < m; ++a) angles.push_back(angleList[a].FloatIn(-180.0f, 180.0f));
    // An empty list is refused here, as are empty colour groups and an empty group list below, so
    // code that picks an entry from them has at least one to choose.
    if (angles.empty()) angleList.Fail("needs at least one angle step");
    std::vector<EndGameBlocksColorsGroup> groups;
    AssetReader groupList = entry["colorsGroups"];
    for (size_t g = 0, m = groupList.SizeUpTo(MaxColorGroups); g < m; ++g) {
      EndGameBlocksColorsGroup group;
      for (size_t c = 0, k = groupList[g].SizeUpTo(MaxColors); c < k; ++c) group.colors.push_back(groupList[g][c].Color());
      if (group.colors.empty()) groupList[g].Fail("needs at least one colour");
      groups.push_back(std::move(group));
    }
    if (groups.empty()) groupList.Fail("needs at least one colour group");
    // The template is made from this entry's look, and the rotation speed goes in twice: through
    // the look to the block itself and as an argument to the settings. The angles and groups are
    // moved, so they must not be used after this.
    d->blockSettings.push_back(std::make_shared<EndGameBlocksSettings>(MakeBlockTemplate(look), std::move(angles),
                                                                       std::move(groups), look.rotationSpeed));
  }
  if (d->blockSettings.empty()) looks.Fail("needs at least one block look");
  d->chestCoins = file["chest"]["coins"].FloatIn(0.0f, 100000.0f);
  d->chestCoinObjects = file["chest"]["coinObjects"].IntIn(1, 64);
  AssetReader ring = file["balls"];
  d->ringRadius = ring["radius"].FloatIn(1.0f, 20.0f);
  d->nearBallsDeltaAngle = ring["nearBallsDeltaAngle"].FloatIn(1.0f, 51.0f);
  AssetReader patterns = ring["patterns"];
  for (size_t i = 0, n = patterns.SizeUpTo(MaxPatterns); i < n; ++i) {
    RotationPattern pattern;
    // The curve is required, while the three numbers default to a multiplier of 1 for speed and
    // time and a repeat period of 0. The lower limit of 0.01 keeps the time multiplier above zero;
    // a negative speed multiplier is allowed and reverses the turn.
    pattern.speedCurve = ReadCurve(patterns[i]["curve"]);
    pattern.speedMultiplier = patterns[i].FloatInOr("speedMultiplier", -100.0f, 100.0f, 1.0f);
    pattern.timeMultiplier = patterns[i].FloatInOr("timeMultiplier", 0.01f, 100.0f, 1.0f);
    pattern.repeatPeriod = patterns[i].FloatInOr("repeatPeriod", 0.0f, 60.0f, 0.0f);
    d->rotationPatterns.push_back(std::move(pattern));
  }
  if (d->rotationPatterns.empty()) patterns.Fail("needs at least one pattern");
  AssetReader stock = file["knives"];
  d->knivesCount = stock["count"].IntIn(1, 200);
  d->knifePoint = stock["point"].Vector3In(-100.0f, 100.0f);
  d->knifeSpinSpeed = stock.FloatInOr("spinSpeed", -3600.0f, 3600.0f, 180.0f);
  auto acceleration = std::make_shared<ControlAccelerationSettings>();
  acceleration->Curve = ReadCurve(file["acceleration"]["curve"]);
  // The lower limit keeps the duration above zero, so dividing by it is possible.
  acceleration->Duration = file["acceleration"]["duration"].FloatIn(0.01f, 60.0f);
  d->acceleration = std::move(acceleration);
  // Both later sections are optional, and their pointers stay null when absent, so users have to
  // test them first.
  if (file.Has("multiplierTower")) d->multiplierTower = ReadMultiplierTower(file["multiplierTower"]);
  if (file.Has("rotator")) d->rotator = ReadRotator(file["rotator"]);
  return d;
}

// The box object holds the trigger volume, the relay and the controller, while the chest is a
// child with its own placement. The order matters at the end: the controller takes the relay and
// the chest component, so both have to exist by then.
void BuildLootBox(engine::Transform* lane, float height) {
  constexpr float Coins = 20.0f;
  constexpr int CoinObjects = 4;
  constexpr float Scale = 0.6f;
  GameObject* box = GameObject::Create("LootBox", lane);
  box->transform().SetLocalPosition({0.0f, height, -Knife::StickDistance});
  box->AddComponent<LootBoxEnabler>();
  // The knife stuck at this step stands inside the volume.
  auto* volume = box->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({1.4f, 0.8f, 1.4f});
  // The body is kinematic, so the box hangs at its height instead of falling, yet still takes part
  // in trigger events.
  box->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* relay = box->AddComponent<TriggerEventHandler>();
  ChestView view = MakeChestView(&box->transform(), "EndGameChest", CoinObjects);
  // The coins were placed inside the chest before this move and scaling; as children they follow.
  // At scale 0.6 the chest, 1.1 tall, becomes 0.66, standing from -0.2 to about 0.46 around the
  // box's centre.
  view.root->transform().SetLocalPosition({0.0f, -0.2f, -0.55f});
  view.root->transform().SetLocalScale({Scale, Scale, Scale});
  EndGameChest::Parts parts;
  parts.lid = view.lid;
  parts.openConfettiEffects = view.confetti;
  parts.openShineEffect = view.shine;
  parts.coinsCount = Coins;
  // This is the one setting in which the chest differs from the stage's own, which leaves the
  // default in place.
  parts.shouldRotateChest = false;
  auto* chest = view.root->AddComponent<EndGameChest>();
  chest->Configure(parts);
  box->AddComponent<LootBoxController>()->Configure(relay, chest);
}

// The lambda holds a shared pointer, so the description lives as long as the template does, even
// after the caller lets go of it. Calling the template again builds a new zone from the same
// description.
EndGameZoneTemplate MakeEndGameZoneTemplate(std::shared_ptr<const EndGameDescription> description) {
  return [description](engine::Transform* parent, Vector3 position) { return BuildZone(*description, parent, position); };
}

}  // namespace spire
