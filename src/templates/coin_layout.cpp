/*
 * Reads the coin layouts a lane may carry and turns them into scene objects. A lane record goes
 * through ReadFeverCoins and ReadBonusCoins, which give an empty optional when their record is
 * absent, and AddLaneCoins then adds one component for each layout that is present. Both
 * components receive a coin template rather than finished coins, so BuildCoin runs when a template
 * is called, not while the layout is read. The two templates differ in the flag that lets a knife
 * collect the coin.
 */
#include "templates/coin_layout.h"

#include "opponents_and_results/wallet/bonus_coins_generator.h"
#include "opponents_and_results/wallet/coins_chunk_animated.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "race/lane/zone.h"
#include "templates/asset_reader.h"

namespace spire {

using engine::GameObject;

namespace {

// A gold disc standing on its edge that spins on its own child; a knife passing through picks it up
// when `canCollectByKnife` (fever coins are taken by the magnet only).
CollectibleHUDCollector* BuildCoin(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation,
                                   bool canCollectByKnife) {
  // The root carries the collider and the collector, while the look hangs below it: turning Spin
  // moves the disc but leaves the root's rotation as the caller set it.
  GameObject* coin = GameObject::Create("Coin", parent);
  coin->transform().SetPositionAndRotation(position, rotation);
  GameObject* spin = GameObject::Create("Spin", &coin->transform());
  GameObject* disc = GameObject::Create("Disc", &spin->transform());
  // The tilt sits on its own child so that a rotation written to Spin cannot overwrite it.
  disc->transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // Mesh and material are made on the first call and shared by later coins, so changing either
  // would show on all of them.
  static const engine::MeshPtr mesh = engine::PrimitiveMesh::Cylinder(0.35f, 0.08f, 20);
  static const engine::MaterialPtr gold =
      engine::Material::Create(engine::ShaderKind::Lit, engine::Color::Hex(0xf5c542));
  disc->AddComponent<engine::MeshRenderer>(mesh, gold);
  GameObject* trail = GameObject::Create(CollectibleHUDCollector::FeverTrailName, &coin->transform());
  auto* streak = trail->AddComponent<engine::TrailRenderer>();
  streak->StartWidth = 0.25f;
  // The end colour has zero alpha, so the streak fades out along its length.
  streak->SetColors(engine::Color::Hex(0xffe27a), engine::Color(1.0f, 0.6f, 0.2f, 0.0f));
  auto* collider = coin->AddComponent<engine::SphereCollider>();
  // Slightly wider than the disc, 0.4 against 0.35.
  collider->SetRadius(0.4f);
  collider->SetIsTrigger(true);
  auto* collector = coin->AddComponent<CollectibleHUDCollector>();
  collector->Configure(collider, canCollectByKnife);
  return collector;
}

}  // namespace

CoinTemplate MakeSceneCoinTemplate(bool canCollectByKnife) {
  return [canCollectByKnife](engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation) {
    return BuildCoin(parent, position, rotation, canCollectByKnife);
  };
}

namespace {
// A pole has far fewer knife steps than this; chunks and indices past it name nothing.
constexpr int MaxStep = 1000;
constexpr size_t MaxEntries = 64;
}  // namespace

// Fields left out of the record keep the struct's defaults: without the three numbers a layout
// gets a phase shift of 0.6, a maximum shift of 0.5 and a speed of 2.
std::optional<FeverCoinsLayout> ReadFeverCoins(const AssetReader& lane) {
  if (!lane.Has("feverCoins")) return std::nullopt;
  AssetReader record = lane["feverCoins"];
  FeverCoinsLayout layout;
  AssetReader chunks = record["chunks"];
  for (size_t i = 0, n = chunks.SizeUpTo(MaxEntries); i < n; ++i) {
    AssetReader chunk = chunks[i];
    if (chunk.Size() != 2) chunk.Fail("needs [first step, last step]");
    int first = chunk[0].IntIn(0, MaxStep);
    int last = chunk[1].IntIn(0, MaxStep);
    // Both ends belong to the chunk, so [3, 3] is a valid chunk of one step while [4, 2] is
    // refused.
    if (last < first) chunk.Fail("needs first <= last");
    layout.chunks.emplace_back(first, last);
  }
  layout.phaseShift = record.FloatInOr("phaseShift", -100.0f, 100.0f, layout.phaseShift);
  layout.maxShift = record.FloatInOr("maxShift", 0.0f, 10.0f, layout.maxShift);
  layout.horizontalSpeed = record.FloatInOr("horizontalSpeed", 0.0f, 100.0f, layout.horizontalSpeed);
  return layout;
}

std::optional<BonusCoinsLayout> ReadBonusCoins(const AssetReader& lane) {
  if (!lane.Has("bonusCoins")) return std::nullopt;
  AssetReader record = lane["bonusCoins"];
  BonusCoinsLayout layout;
  // Leaving the list out is allowed and gives a layout with no obstacle indices; the other fields
  // are still read.
  if (record.Has("obstacleIndices")) {
    AssetReader indices = record["obstacleIndices"];
    for (size_t i = 0, n = indices.SizeUpTo(MaxEntries); i < n; ++i)
      layout.obstacleIndices.push_back(indices[i].IntIn(0, MaxStep));
  }
  layout.angleDelta = record.FloatInOr("angleDelta", -360.0f, 360.0f, layout.angleDelta);
  layout.randomExceptionProbability = record.FloatInOr("randomExceptionProbability", 0.0f, 1.0f, 0.0f);
  return layout;
}

void AddLaneCoins(Zone* zone, const std::optional<FeverCoinsLayout>& feverCoins,
                  const std::optional<BonusCoinsLayout>& bonusCoins) {
  GameObject& lane = zone->gameObject();
  if (feverCoins) {
    GameObject* lowest = GameObject::Create("FeverCoins", &lane.transform());
    // A puff of gold sparks ahead of each knife thrown in fever: the magnet pulling the coins in.
    GameObject* magnetObject = GameObject::Create("MagnetParticle", &lane.transform());
    auto* magnet = magnetObject->AddComponent<engine::ParticleSystem>();
    // The effect is one burst of 14 particles per play: no looping, no steady rate and no start on
    // awake, so it stays silent until something plays it.
    magnet->Looping = false;
    magnet->PlayOnAwake = false;
    magnet->Duration = 0.4f;
    magnet->RateOverTime = 0.0f;
    magnet->Bursts = {{0.0f, 14}};
    magnet->Shape = engine::ParticleShape::Sphere;
    magnet->ShapeRadius = 0.4f;
    magnet->StartLifetime = {0.25f, 0.4f};
    magnet->StartSpeed = {1.5f, 3.0f};
    magnet->StartSize = {0.08f, 0.16f};
    magnet->StartColor = engine::Color::Hex(0xffe27a);
    magnet->StartColor2 = engine::Color::Hex(0xf5a623);
    magnet->EndSizeMultiplier = 0.0f;
    auto* chunk = lane.AddComponent<CoinsChunkAnimated>();
    chunk->Configure({zone, MakeSceneCoinTemplate(false), &lowest->transform(), magnet, feverCoins->phaseShift,
                      feverCoins->maxShift, feverCoins->horizontalSpeed, feverCoins->chunks});
  }
  if (bonusCoins) {
    auto* generator = lane.AddComponent<BonusCoinsGenerator>();
    generator->Configure({zone, MakeSceneCoinTemplate(true), bonusCoins->obstacleIndices, bonusCoins->angleDelta,
                          bonusCoins->randomExceptionProbability});
  }
}

}  // namespace spire
