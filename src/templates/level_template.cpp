/*
 * Loads the race content from the assets folder and builds a level's scene objects from it.
 * ReadRaceContent reads the ball types and the level catalog, and gathers the knives and end
 * stages the levels name into one LaneResources that the level templates share. Each level is
 * checked against those resources and wrapped in a DescribedLevelTemplate. Instantiate later walks
 * the lanes, and BuildLane makes the ground, pole, finish, knives, controls and ball before it
 * hands them to the lane's Zone. Names are resolved with at() during the build, so loading must
 * have filled the resources first.
 */
#include "templates/level_template.h"

#include <set>

#include "platform/core/outside_text.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "opponents_and_results/bots/ai_control.h"
#include "opponents_and_results/bots/ai_control_v2.h"
#include "opponents_and_results/bots/ai_control_v3.h"
#include "race/ball/ball.h"
#include "race/ball/enable_ball_after_n_knife_shoot.h"
#include "race/control/control.h"
#include "race/finish/finish.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/pole/near_miss_detector.h"
#include "race/pole/pole.h"
#include "race/flow/race_layers.h"
#include "race/control/real_control.h"
#include "race/knives/target.h"
#include "race/lane/zone.h"
#include "templates/asset_reader.h"
#include "templates/ball_template.h"
#include "templates/coin_layout.h"
#include "templates/gate_template.h"
#include "templates/hazard_template.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The pole's mesh and trigger, the finish ring and the flag's offset all derive from this.
// BuildKnife in knife_template.cpp places its hole mark with a literal 0.62, which has to follow
// if the radius changes.
constexpr float PoleRadius = 0.6f;
// It bounds the fixed level index and the tutorial count in the catalog too.
constexpr size_t MaxLevels = 1000;  // entries of one level list
const Vector3 GroundSize{5.0f, 1.0f, 9.0f};

// The lane pieces every level draws alike, built once for the run instead of at each level load (nothing
// edits them).
struct LaneLooks {
  // Shares GroundSize with the collider in BuildGround, so the drawn slab and the solid one stay
  // the same size.
  engine::MeshPtr ground = engine::PrimitiveMesh::Box(GroundSize);
  engine::MeshPtr pole = engine::PrimitiveMesh::Cylinder(PoleRadius, 1.0f, 20);
  engine::TexturePtr yourPoleStripes = engine::Texture::Stripes({Color::Hex(0xfafafa), Color::Hex(0x2f8fd8)}, 8);
  engine::TexturePtr opponentPoleStripes = engine::Texture::Stripes({Color::Hex(0xfafafa), Color::Hex(0xe0663a)}, 8);
  engine::MeshPtr finishRing = engine::PrimitiveMesh::Torus(PoleRadius + 0.25f, 0.12f, 28, 8);
  engine::MeshPtr finishFlag = engine::PrimitiveMesh::Box({0.05f, 0.7f, 1.0f});
  engine::TexturePtr finishChecks = engine::Texture::Tiles(Color::white(), Color::Hex(0x222222), 8, 4);
};

// The set is built on the first call and lives until the program ends, so meshes and textures are
// not made before a level needs them. Lanes share these objects: a change to one through any lane
// would show on all of them.
const LaneLooks& Looks() {
  static const LaneLooks looks;
  return looks;
}

// Ground colours by theme: sand, grass, pavement, pitch; bonus gold.
Color GroundColor(const std::string& environment) {
  if (environment == "forest") return Color::Hex(0x7cc26b);
  if (environment == "city") return Color::Hex(0xb9c2cc);
  if (environment == "football") return Color::Hex(0x57b05a);
  if (environment == "bonus") return Color::Hex(0xf2c94c);
  // Serves "abstract" and any theme without a branch above.
  return Color::Hex(0xf3dca2);
}

GameObject* BuildGround(const LaneDescription& lane, const std::string& environment, engine::Transform* parent) {
  GameObject* ground = GameObject::Create("Ground", parent);
  ground->SetLayer(RaceLayers::Ground);
  // Its top face is the lane's ground height; it reaches under the knives' side of the pole.
  ground->transform().SetLocalPosition({0.0f, lane.groundHeight - GroundSize.y * 0.5f, -2.0f});
  ground->AddComponent<engine::MeshRenderer>(Looks().ground, LitMaterial(GroundColor(environment)));
  ground->AddComponent<engine::BoxCollider>()->SetSize(GroundSize);
  return ground;
}

// The centre sits half the pole's height above the ground: ground 0 and height 20 give a centre at
// y 10 and a y scale of 20. Children of this object inherit that stretch, which is why the
// progress marks cancel it.
Pole* BuildPole(const LaneDescription& lane, engine::Transform* parent) {
  GameObject* pole = GameObject::Create("Pole", parent);
  pole->SetLayer(lane.isYours ? RaceLayers::Pole : RaceLayers::OpponentPole);
  // A unit cylinder scaled to the height, so the pole tiles its stripes by its height scale.
  pole->transform().SetLocalPosition({0.0f, lane.groundHeight + lane.poleHeight * 0.5f, 0.0f});
  pole->transform().SetLocalScale({1.0f, lane.poleHeight, 1.0f});
  const LaneLooks& looks = Looks();
  pole->AddComponent<engine::MeshRenderer>(
      looks.pole, LitMaterial(Color::white(), lane.isYours ? looks.yourPoleStripes : looks.opponentPoleStripes));
  auto* trigger = pole->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  // The height of 1 is in local units; the object's y scale stretches it to the full pole, as it
  // does the mesh.
  trigger->SetSize({PoleRadius * 2.0f, 1.0f, PoleRadius * 2.0f});
  return pole->AddComponent<Pole>();
}

// Builds the finish with its origin at the finish height, so all offsets below count from there
// and not from the ground. Templates and points go into Finish::Parts only where the lane has a
// use for them; the rest keep their defaults.
Finish* BuildFinish(const LaneDescription& lane, const LaneResources& resources, engine::Transform* parent) {
  GameObject* finish = GameObject::Create("Finish", parent);
  finish->SetLayer(RaceLayers::Finish);
  finish->transform().SetLocalPosition({0.0f, lane.finishHeight, 0.0f});
  // The volume starts at the finish height and covers where stuck knives sit, not where a knife waits
  // in hand: only a knife thrown at the finish height enters it.
  auto* trigger = finish->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({3.0f, 1.5f, 3.3f});
  // With the size above, the volume spans y 0 to 1.5 and z -2.7 to 0.6 from the finish's origin.
  // The far end meets the back of the pole at its radius.
  trigger->SetCenter({0.0f, 0.75f, -1.05f});
  GameObject* ring = GameObject::Create("FinishRing", &finish->transform());
  const LaneLooks& looks = Looks();
  ring->AddComponent<engine::MeshRenderer>(looks.finishRing, LitMaterial(Color::white(), looks.finishChecks));
  GameObject* flag = GameObject::Create("Flag", &finish->transform());
  flag->transform().SetLocalPosition({0.0f, 1.2f, PoleRadius + 0.4f});
  flag->AddComponent<engine::MeshRenderer>(looks.finishFlag, LitMaterial(Color::white(), looks.finishChecks));
  auto* component = finish->AddComponent<Finish>();
  Finish::Parts parts;
  // Two bursts of confetti either side of the pole for the leader.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* obj = GameObject::Create("Confetti", &finish->transform());
    obj->transform().SetLocalPosition({side * 1.2f, 1.0f, -1.5f});
    obj->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* confetti = obj->AddComponent<engine::ParticleSystem>();
    confetti->PlayOnAwake = false;
    confetti->Looping = false;
    confetti->Duration = 0.5f;
    confetti->RateOverTime = 0.0f;
    // With no steady rate and no looping, this single burst of 60 at time 0 is the whole effect.
    // PlayOnAwake is off, so it waits for a call to play it.
    confetti->Bursts = {{0.0f, 60}};
    confetti->ConeAngle = 35.0f;
    confetti->StartLifetime = {1.0f, 1.8f};
    confetti->StartSpeed = {5.0f, 9.0f};
    confetti->StartSize = {0.12f, 0.22f};
    confetti->StartColor = Color::Hex(0xff4f8b);
    confetti->StartColor2 = Color::Hex(0x4fd1ff);
    confetti->GravityModifier = 0.5f;
    confetti->Drag = 0.8f;
    confetti->Space = engine::SimulationSpace::World;
    parts.confetti.push_back(confetti);
  }
  if (lane.isYours) parts.coinTemplate = MakeSceneCoinTemplate(false);
  if (!lane.endGame.empty()) {
    // at() throws for a stage that was not loaded. ReadRaceContent loads the stage of each lane
    // before it makes the level's template, so the name is present by now.
    const std::shared_ptr<const EndGameDescription>& endGame = resources.endGames.at(lane.endGame);
    // The stages stand on the top of the pole.
    const Vector3 poleTop(0.0f, lane.poleHeight - (lane.finishHeight - lane.groundHeight), 0.0f);
    // Points hang under the finish, so poleTop is measured from the finish height: ground 0, pole
    // 20 and finish 18 put it 2 units up. Each stage then adds its own offset.
    auto makePoint = [&](const char* name, Vector3 offset) {
      GameObject* point = GameObject::Create(name, &finish->transform());
      point->transform().SetLocalPosition(poleTop + offset);
      return &point->transform();
    };
    parts.endGameZoneTemplate = MakeEndGameZoneTemplate(endGame);
    parts.endGameZonePoint = makePoint("EndGameZonePoint", endGame->zoneOffset);
    // The tower and the rotator are optional parts of a stage. Template and point are set
    // together, so neither is present without the other.
    if (endGame->multiplierTower) {
      parts.endGameZoneV2Template = MakeEndGameZoneV2Template(endGame->multiplierTower);
      parts.endGameZoneV2Point = makePoint("EndGameZoneV2Point", endGame->multiplierTower->zoneOffset);
    }
    if (endGame->rotator) {
      parts.endGameZoneV3Template = MakeEndGameZoneV3Template(endGame->rotator);
      parts.endGameZoneV3Point = makePoint("EndGameZoneV3Point", endGame->rotator->zoneOffset);
    }
  }
  component->Configure(parts);
  return component;
}

// The position is in world space, unlike the local offsets used for the lane's fixed pieces, so it
// is set after the parent is known.
TargetTemplate MakeTargetTemplate() {
  return [](engine::Transform* parent, Vector3 position) {
    GameObject* obj = GameObject::Create("Target", parent);
    obj->transform().SetPosition(position);
    // Sprites face -z; turned to face the camera, which looks along +x.
    obj->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    sprite->Size = {0.9f, 0.35f};
    sprite->Tint = Color(1.0f, 1.0f, 1.0f, 0.85f);
    auto* target = obj->AddComponent<Target>();
    target->SetSprite(sprite);
    return target;
  };
}

ProgressMarkTemplate MakeProgressMarkTemplate() {
  return [](engine::Transform* parent, Vector3 position, const std::string& text) {
    GameObject* obj = GameObject::Create("ProgressMark", parent);
    obj->transform().SetPosition(position);
    // Undo the pole's height scale so the text keeps its proportions.
    Vector3 s = parent->lossyScale();
    // Dividing by the parent's world scale gives a size of 0.6 on each axis. Under a pole of
    // height 20 the local y scale is 0.03, and 0.03 * 20 = 0.6. The parent must exist and have no
    // zero scale; MinPoleHeight keeps the pole's at 1 or more.
    obj->transform().SetLocalScale({0.6f / s.x, 0.6f / s.y, 0.6f / s.z});
    auto* mesh = obj->AddComponent<engine::TextMesh>();
    mesh->SetSharedMaterial(engine::TextMesh::DefaultMaterial());
    mesh->Tint = Color::Hex(0x1d3d5c);
    mesh->SetText(text);
    return obj;
  };
}

// Every bot lane carries the three bot controls; at wake-up all but the one the cohorts choose remove
// themselves, and the lane knows the one that stays.
Control* AddBotControls(GameObject* laneObject, const LaneDescription& lane) {
  auto* classic = laneObject->AddComponent<AIControl>();
  classic->SetTuning(lane.bot);
  auto* balanced = laneObject->AddComponent<AIControlV2>();
  balanced->SetTuning(lane.bot);
  auto* catchUp = laneObject->AddComponent<AIControlV3>();
  catchUp->SetTuning(lane.bot);
  // All three get the lane's curve and tuning, because the choice between them takes effect only
  // at wake-up. The casts give the list one element type.
  for (Control* control : {static_cast<Control*>(classic), static_cast<Control*>(balanced), static_cast<Control*>(catchUp)})
    control->SetAccelerationSettings(lane.acceleration);
  // This must pick the same kind as the controls do at wake-up. If the two differed, the zone
  // would be given a control that removes itself.
  switch (BotControl::SelectedKind()) {
    case BotControl::Kind::AIControlV2: return balanced;
    case BotControl::Kind::AIControlV3: return catchUp;
    case BotControl::Kind::AIControl: break;
  }
  return classic;
}

// Assembles one lane. The Zone component is added first but configured near the end, since it
// takes pointers to nearly everything made in between. The knives must exist before the delayed
// ball is set up, and the lane must be in position before the ball's world position is computed.
Zone* BuildLane(const LaneDescription& lane, const std::string& environment, const LaneResources& resources,
                engine::Transform* parent, int index) {
  // The index counts the player's lane too, so with the player first the first opponent is named
  // OpponentLane1.
  GameObject* laneObject = GameObject::Create(lane.isYours ? "YourLane" : "OpponentLane" + std::to_string(index), parent);
  laneObject->transform().SetLocalPosition(lane.position);
  auto* zone = laneObject->AddComponent<Zone>();

  GameObject* ground = BuildGround(lane, environment, &laneObject->transform());
  Pole* pole = BuildPole(lane, &laneObject->transform());
  Finish* finish = BuildFinish(lane, resources, &laneObject->transform());
  GameObject* firstKnifePoint = GameObject::Create("FirstKnifePoint", &laneObject->transform());
  firstKnifePoint->transform().SetLocalPosition(lane.firstKnifePoint);

  auto* knives = laneObject->AddComponent<Knives>();
  Knives::Parts knifeParts;
  // The same loaded description is passed for each lane that names this knife, which lets
  // MakeKnifeTemplate reuse the meshes it built for it.
  knifeParts.knifeTemplate = MakeKnifeTemplate(resources.knives.at(lane.knifeTemplate), lane.isYours);
  knifeParts.firstKnifePoint = &firstKnifePoint->transform();
  if (lane.isYours) knifeParts.targetTemplate = MakeTargetTemplate();
  knives->Configure(knifeParts);

  Control* control = nullptr;
  if (lane.isYours) {
    control = laneObject->AddComponent<RealControl>();
    control->SetAccelerationSettings(lane.acceleration);
  } else {
    control = AddBotControls(laneObject, lane);
  }
  auto* nearMiss = laneObject->AddComponent<NearMissDetector>();
  // Bot lanes pass an empty template, so only the player's pole is given progress marks to make.
  pole->Configure({nearMiss, lane.isYours ? MakeProgressMarkTemplate() : ProgressMarkTemplate{}, true});

  BallTemplate ballTemplate = MakeBallTemplate(lane.isYours);
  // The description gives the ball in the lane's frame while the ball template gets a world
  // position. A lane at x 10 with its ball at x 0 puts the ball at x 10.
  Vector3 ballPosition = laneObject->transform().TransformPoint(lane.ballPosition);
  Ball* ball = ballTemplate(&laneObject->transform(), ballPosition);
  ball->SetSettings(resources.ballTypes.at(lane.ballType));
  // Zero leaves the component out altogether. ReadLane has already refused a positive count on
  // opponent lanes.
  if (lane.showBallAfterKnives > 0)
    laneObject->AddComponent<EnableBallAfterNKnifeShoot>()->Configure(ball, knives, lane.showBallAfterKnives);

  Zone::Parts parts;
  parts.isYours = lane.isYours;
  parts.isBonus = lane.isBonus;
  parts.control = control;
  parts.finish = finish;
  // The zone gets the template as well as the ball made from it, so it can make another of the
  // same kind.
  parts.ballTemplate = ballTemplate;
  parts.ball = ball;
  parts.knives = knives;
  parts.ground = ground;
  parts.pole = pole;
  parts.obstacles = HazardTemplate::BuildObstacles(lane.obstacles, &laneObject->transform());
  parts.dangerousAreas = HazardTemplate::BuildDangerousAreas(lane.hazards, &laneObject->transform(), lane.isYours);
  GateTemplate::BuildGates(lane.gates, resources.ballTypes, lane.ballPosition.z, &laneObject->transform());
  zone->Configure(parts);
  AddLaneCoins(zone, lane.feverCoins, lane.bonusCoins);
  // Halfway up the player's climb, on a step a knife will stick at.
  if (lane.isYours && !lane.isBonus) {
    // The cast drops a partial step and steps / 2 rounds down, so the box lands on a whole number
    // of intervals above the first knife. A climb of 9.6 intervals gives 9 steps and a box 4
    // intervals up. With 2 steps or fewer there is no box.
    const int steps = static_cast<int>((lane.finishHeight - lane.firstKnifePoint.y) / Knives::Interval);
    if (steps > 2) BuildLootBox(&laneObject->transform(), lane.firstKnifePoint.y + Knives::Interval * static_cast<float>(steps / 2));
  }
  return zone;
}

// Reports an unknown name with its level file, lane and field, where BuildLane's at() calls would
// throw without that context and only once the level is built. End stages are not looked up here,
// because readLevel loads them by name and a failed read stops it earlier.
void CheckNames(const LevelDescription& level, const LaneResources& resources) {
  for (size_t i = 0; i < level.lanes.size(); ++i) {
    const LaneDescription& lane = level.lanes[i];
    std::string field = level.source + ": lanes[" + std::to_string(i) + "].";
    if (!resources.ballTypes.count(lane.ballType)) throw AssetError(field + "ball: unknown ball type \"" + lane.ballType + "\"");
    for (size_t g = 0; g < lane.gates.size(); ++g)
      if (!resources.ballTypes.count(lane.gates[g].ballType))
        throw AssetError(field + "gates[" + std::to_string(g) + "].ball: unknown ball type \"" +
                         engine::OneLine(lane.gates[g].ballType) + "\"");
    if (!resources.knives.count(lane.knifeTemplate))
      throw AssetError(field + "knife: unknown knife \"" + lane.knifeTemplate + "\"");
  }
}

}  // namespace

// Builds a fresh copy of the level under `parent` on each call; the description and resources are
// only read. Every lane is built, but the environment is given just the player's zone and the
// first opponent's in file order.
engine::GameObject* DescribedLevelTemplate::Instantiate(engine::Transform* parent) const {
  engine::InstantiateScope scope;
  GameObject* root = GameObject::Create(_description.source, parent);
  auto* environment = root->AddComponent<LevelEnvironment>();
  Zone* yours = nullptr;
  Zone* opponent = nullptr;
  int index = 0;
  for (const LaneDescription& lane : _description.lanes) {
    Zone* zone = BuildLane(lane, _description.environment, *_resources, &root->transform(), index++);
    if (lane.isYours)
      yours = zone;
    else if (!opponent)
      opponent = zone;
  }
  // The player's zone is set because ReadLevelDescription demands exactly one such lane. The
  // opponent is null in a level that has only the player's lane.
  environment->SetZones(yours, opponent);
  return root;
}

// Reads everything up front, so a bad asset shows at load and not in the middle of a run. Ball
// types come first because CheckNames needs them for each level.
LevelDataProvider::Content ReadRaceContent(const std::string& assetsDir) {
  auto resources = std::make_shared<LaneResources>();
  resources->ballTypes = ReadBallTypes(assetsDir + "/balls.json", "balls.json");
  const std::string levelsDir = assetsDir + "/levels/";
  nlohmann::json curves = ReadJsonFile(levelsDir + "acceleration.json", "levels/acceleration.json");
  nlohmann::json catalogJson = ReadJsonFile(levelsDir + "levels.json", "levels/levels.json");
  AssetReader catalog(catalogJson, "levels/levels.json");

  // Loads one level along with the knives and stages it names. A file already in the shared maps
  // is not read again, so a knife used by ten levels is parsed once, and its lanes share one
  // description.
  auto readLevel = [&](const AssetReader& entry) {
    std::string file = entry.Name();
    LevelDescription level = ReadLevelDescription(levelsDir + file, "levels/" + file, curves);
    for (const LaneDescription& lane : level.lanes)
      if (!resources->knives.count(lane.knifeTemplate)) {
        // The name relative to the assets folder goes into error messages; the full path is used
        // only to open the file.
        std::string knife = "knives/" + lane.knifeTemplate + ".json";
        resources->knives[lane.knifeTemplate] =
            std::make_shared<KnifeDescription>(ReadKnifeDescription(assetsDir + "/" + knife, knife));
      }
    for (const LaneDescription& lane : level.lanes)
      if (!lane.endGame.empty() && !resources->endGames.count(lane.endGame)) {
        std::string stage = "end_game/" + lane.endGame + ".json";
        resources->endGames[lane.endGame] = ReadEndGameDescription(assetsDir + "/" + stage, stage);
      }
    CheckNames(level, *resources);
    // The level is moved into its template here, so the loops over its lanes and CheckNames have
    // to come before this line.
    return LevelData{std::make_shared<DescribedLevelTemplate>(std::move(level), resources)};
  };
  // Keeps the catalog's order, so an index into the list matches the entry's place in the file. An
  // empty list is refused.
  auto readList = [&](const AssetReader& list) {
    ReorderableLevelData levels;
    for (size_t i = 0, n = list.SizeUpTo(MaxLevels); i < n; ++i) levels.push_back(readLevel(list[i]));
    if (levels.empty()) list.Fail("needs at least one level");
    return levels;
  };

  LevelDataProvider::Content content;
  content.levelData = readList(catalog["levels"]);
  content.longerLevelData = readList(catalog["longerLevels"]);
  content.bonusLevelData = readLevel(catalog["bonusLevel"]);
  content.longerBonusLevelData = readLevel(catalog["longerBonusLevel"]);
  content.tutorialLevel0 = readLevel(catalog["tutorialLevel0"]);
  // A missing index becomes -1, which passes the check below without naming an entry.
  content.fixedLevelIndex = catalog.IntInOr("fixedLevelIndex", -1, static_cast<int>(MaxLevels), -1);
  content.tutorialLevelsCount = catalog["tutorialLevelsCount"].IntIn(0, static_cast<int>(MaxLevels));
  // The count and the index have to fit both lists, so the shorter one sets the limit. Lists of 12
  // and 10 allow up to 9 tutorial levels, which leaves at least one other level in each, and a
  // fixed index up to 9.
  const int shortest = static_cast<int>(std::min(content.levelData.size(), content.longerLevelData.size()));
  if (content.tutorialLevelsCount < 0 || content.tutorialLevelsCount >= shortest)
    catalog["tutorialLevelsCount"].Fail("must be at least 0 and below the length of each level list");
  if (content.fixedLevelIndex >= shortest) catalog["fixedLevelIndex"].Fail("must name an entry of each level list");
  return content;
}

}  // namespace spire
