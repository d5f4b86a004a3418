// The bonus disc stage as content: a drum of coloured segments turning about the pole, its turning
// patterns, its knife stock and camera point.
#include <cmath>
#include <string>

#include "opponents_and_results/end_game/end_game_knives_count_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_pattern_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_trigger_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_v3.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "race/camera/shakeable_transform.h"
#include "race/control/control.h"
#include "templates/asset_reader.h"
#include "templates/coin_layout.h"
#include "templates/end_game_looks.h"
#include "templates/end_game_template.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr size_t MaxPatterns = 16;
constexpr size_t MaxSegments = 24;
// Thickness of a panel, measured inwards from the disc's radius. The panels, trigger volumes,
// labels and hub all derive from it, so they keep meeting when it changes.
constexpr float SegmentDepth = 0.6f;

// Odd and even indices get different tones, so two neighbours of the same kind can be told apart.
// Obstacles have a single dark colour.
Color SegmentColor(const EndGameSegmentDescription& s, size_t index) {
  switch (s.type) {
    case EndGameRotatorSegmentTypeV3::Obstacle: return Color::Hex(0x3a3f4b);
    case EndGameRotatorSegmentTypeV3::Multiplier: return index % 2 ? Color::Hex(0x2ec27e) : Color::Hex(0x3d8bff);
    case EndGameRotatorSegmentTypeV3::Coins: break;
  }
  return index % 2 ? Color::Hex(0xffc83d) : Color::Hex(0xff9f1c);
}

// Multipliers are worded by the tower block's own function, so both stages write them alike.
std::string SegmentLabel(const EndGameSegmentDescription& s) {
  switch (s.type) {
    case EndGameRotatorSegmentTypeV3::Obstacle: return "X";
    case EndGameRotatorSegmentTypeV3::Multiplier: return EndGameBlockV2::MultiplierText(s.data);
    case EndGameRotatorSegmentTypeV3::Coins: break;
  }
  // nearbyint sends halves to the even neighbour in the default rounding mode: 2.5 gives "+2" and
  // 3.5 gives "+4". Only the label is rounded; the segment itself receives the exact value.
  return "+" + std::to_string(static_cast<int>(std::nearbyint(s.data)));
}

// Places one side of a regular polygon: a pivot at the disc's centre is turned to the segment's
// angle, and the panel is pushed out from it along -z.
void AddSegment(engine::Transform* disc, const EndGameDiscDescription& d, size_t index, const CoinTemplate& coin) {
  const EndGameSegmentDescription& s = d.segments[index];
  const float step = 360.0f / static_cast<float>(d.segments.size());
  // The side of a regular polygon whose sides touch the circle, less 4% for a gap. With radius 3
  // and 8 segments the step is 45 degrees and the width 2 * 3 * tan(22.5) * 0.96, about 2.39. Two
  // segments would ask for the tangent of 90 degrees, which is why the reader wants at least
  // three.
  const float width = 2.0f * d.radius * std::tan(step * 0.5f * engine::Mathf::Deg2Rad) * 0.96f;
  GameObject* pivot = GameObject::Create("Segment", disc);
  pivot->transform().SetLocalEulerAngles({0.0f, step * static_cast<float>(index), 0.0f});
  GameObject* panel = GameObject::Create("Panel", &pivot->transform());
  panel->SetLayer(Control::EndGameV3RotatorLayer);
  // The centre lies half a thickness inside the radius, so the outer face is exactly at the
  // radius, where the width was worked out.
  panel->transform().SetLocalPosition({0.0f, 0.0f, -(d.radius - SegmentDepth * 0.5f)});
  const Vector3 size(width, d.height, SegmentDepth);
  // The size goes into the mesh and not into the transform's scale, so the trigger and label below
  // the panel are not stretched.
  auto* image = panel->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(size), LitMaterial(SegmentColor(s, index)));
  panel->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  panel->AddComponent<engine::BoxCollider>()->SetSize(size);
  // Deeper than the panel, so a knife stuck at its depth stands inside.
  GameObject* volume = GameObject::Create("Trigger", &panel->transform());
  volume->SetLayer(Control::EndGameV3RotatorLayer);
  volume->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* trigger = volume->AddComponent<engine::BoxCollider>();
  // Centred on the panel, the volume reaches 0.4 past both its faces. With radius 3 it covers
  // distances 2.0 to 3.4 from the pole, against 2.4 to 3.0 for the panel.
  trigger->SetSize({width, d.height, SegmentDepth + 0.8f});
  trigger->SetIsTrigger(true);
  volume->AddComponent<EndGameRotatorSegmentTriggerV3>();
  engine::TextMesh* label =
      AddText(&panel->transform(), "Label", {0.0f, 0.0f, -(SegmentDepth * 0.5f + 0.02f)}, 0.8f, Color::white());
  label->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  label->SetText(SegmentLabel(s));
  EndGameRotatorSegmentV3::Parts parts;
  parts.segmentImage = image;
  parts.type = s.type;
  parts.data = s.data;
  // The whole panel is passed as the coin image, so whatever is done to that transform also
  // reaches the label and the trigger volume beneath it.
  parts.coinImage = &panel->transform();
  parts.coinTemplate = coin;
  // The segment component sits on the pivot, two levels above the trigger component. Keep that
  // nesting in mind when moving either.
  pivot->AddComponent<EndGameRotatorSegmentV3>()->Configure(parts);
}

// The coin template is made once and shared by the segments of every disc this function produces.
// The description is held by shared pointer because the returned function is called later.
EndGameZoneV3::RotatorTemplate MakeRotatorTemplate(std::shared_ptr<const EndGameDiscDescription> d) {
  CoinTemplate coin = MakeSceneCoinTemplate(false);
  return [d, coin](engine::Transform* parent) {
    GameObject* container = GameObject::Create("RotatorContainer", parent);
    // Shaking and turning get a transform each, one inside the other, so neither overwrites the
    // other's values.
    GameObject* shake = GameObject::Create("Shake", &container->transform());
    auto* shakable = shake->AddComponent<ShakeableTransform>();
    GameObject* disc = GameObject::Create("Rotator", &shake->transform());
    static const engine::MeshPtr core = engine::PrimitiveMesh::Cylinder(1.0f, 1.0f, 40);
    GameObject* hub = GameObject::Create("Hub", &disc->transform());
    // The core mesh has radius 1 and height 1, so the scale gives the real size. The hub ends
    // where the panels' inner faces begin, and is 2% lower so that its caps do not lie in the same
    // plane as their edges.
    hub->transform().SetLocalScale({d->radius - SegmentDepth, d->height * 0.98f, d->radius - SegmentDepth});
    hub->AddComponent<engine::MeshRenderer>(core, LitMaterial(Color::Hex(0xf4f1ea)));
    for (size_t i = 0; i < d->segments.size(); ++i) AddSegment(&disc->transform(), *d, i, coin);
    auto* rotator = disc->AddComponent<EndgameRotatorV3>();
    // The patterns are held by shared pointer, so discs built from one description refer to the
    // same pattern objects.
    rotator->Configure({d->patterns, shakable});
    return rotator;
  };
}

// Takes the shared pointer itself, not a plain reference, because the rotator template made here
// holds on to the description after this call returns.
EndGameZoneV3* BuildZone(std::shared_ptr<const EndGameDiscDescription> d, engine::Transform* parent, Vector3 position) {
  GameObject* root = GameObject::Create("EndGameZoneV3", parent);
  root->transform().SetPosition(position);
  GameObject* cameraPoint = GameObject::Create("CameraPoint", &root->transform());
  // Relative to the zone's root, so the view of the disc is the same wherever the zone is placed.
  cameraPoint->transform().SetLocalPosition(d->cameraPosition);
  cameraPoint->transform().SetLocalEulerAngles(d->cameraRotation);
  // The counter belongs to the root and not to the disc, so it neither turns nor shakes with it.
  GameObject* counterObject = GameObject::Create("KnivesCount", &root->transform());
  engine::TextMesh* countText =
      AddText(&counterObject->transform(), "CountText", {0.0f, d->height + 1.2f, -d->radius}, 1.2f, Color::white());
  auto* counter = counterObject->AddComponent<EndGameKnivesCountV3>();
  counter->Configure(countText, d->knivesCount);
  EndGameZoneV3::Parts parts;
  // No disc is created here. The zone receives the function that makes one, and the disc exists
  // only once that function is called.
  parts.rotatorContainerTemplate = MakeRotatorTemplate(d);
  parts.cameraPoint = &cameraPoint->transform();
  parts.knivesCount = counter;
  auto* zone = root->AddComponent<EndGameZoneV3>();
  zone->Configure(parts);
  return zone;
}

EndGameRotatorSegmentTypeV3 ReadSegmentType(const AssetReader& field) {
  const std::string name = field.Name();
  if (name == "obstacle") return EndGameRotatorSegmentTypeV3::Obstacle;
  if (name == "multiplier") return EndGameRotatorSegmentTypeV3::Multiplier;
  // Obstacle and multiplier have already returned, so a name that gets past this check can only be
  // "coins".
  if (name != "coins") field.Fail("expected \"obstacle\", \"multiplier\" or \"coins\"");
  return EndGameRotatorSegmentTypeV3::Coins;
}

}  // namespace

std::shared_ptr<EndGameDiscDescription> ReadRotator(const AssetReader& section) {
  auto d = std::make_shared<EndGameDiscDescription>();
  d->zoneOffset = section["zoneOffset"].Vector3In(-100.0f, 100.0f);
  d->cameraPosition = section["camera"]["position"].Vector3In(-100.0f, 100.0f);
  d->cameraRotation = section["camera"]["rotation"].Vector3In(-360.0f, 360.0f);
  // The smallest radius leaves the hub a radius of 1.4 after the segment depth is taken off, so it
  // cannot shrink to nothing or turn inside out.
  d->radius = section["radius"].FloatIn(2.0f, 10.0f);
  d->height = section["height"].FloatIn(0.3f, 5.0f);
  d->knivesCount = section["knives"].IntIn(1, 200);
  AssetReader patterns = section["patterns"];
  // Speed multiplier and ping-pong may be left out and default to 1 and false. The duration has a
  // lower bound above zero, so a pattern cannot have zero length.
  for (size_t i = 0, n = patterns.SizeUpTo(MaxPatterns); i < n; ++i)
    d->patterns.push_back(std::make_shared<EndGameRotatorPatternV3>(
        ReadCurve(patterns[i]["curve"]), patterns[i].FloatInOr("speedMultiplier", -100.0f, 100.0f, 1.0f),
        patterns[i]["duration"].FloatIn(0.05f, 600.0f), patterns[i].BoolOr("pingPong", false)));
  if (d->patterns.empty()) patterns.Fail("needs at least one pattern");
  AssetReader segments = section["segments"];
  for (size_t i = 0, n = segments.SizeUpTo(MaxSegments); i < n; ++i) {
    EndGameSegmentDescription s;
    s.type = ReadSegmentType(segments[i]["type"]);
    // An obstacle has no amount: its data field is not read and the value keeps its default. The
    // other two kinds take a number from 0 to 1000.
    if (s.type != EndGameRotatorSegmentTypeV3::Obstacle) s.data = segments[i]["data"].FloatIn(0.0f, 1000.0f);
    d->segments.push_back(s);
  }
  // Three is the fewest sides that close a polygon; AddSegment's width formula breaks down at two.
  if (segments.SizeUpTo(MaxSegments) < 3) segments.Fail("needs at least three segments");
  return d;
}

// Every zone made through this template shares the one description, which the captured pointer
// keeps alive.
EndGameZoneV3Template MakeEndGameZoneV3Template(std::shared_ptr<const EndGameDiscDescription> description) {
  return [description](engine::Transform* parent, Vector3 position) { return BuildZone(description, parent, position); };
}

}  // namespace spire
