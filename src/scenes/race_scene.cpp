#include "scenes/race_scene.h"

#include <optional>

#include "opponents_and_results/panels/ui_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/assets_folder.h"
#include "scenes/tournament_interface.h"
#include "platform/core/debug.h"
#include "platform/core/run_report.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "opponents_and_results/bots/bot_fever_manager.h"
#include "opponents_and_results/hud/in_game_radial_abstract_progress_bar.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "race/camera/camera_aspect_ratio_scaler.h"
#include "race/camera/camera_follower.h"
#include "race/camera/camera_framing.h"
#include "race/camera/camera_projector.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/fever/fever_manager.h"
#include "race/fever/fever_mode_view_manager.h"
#include "race/fever/fever_progress_handler.h"
#include "race/fever/fever_progress_position_handler.h"
#include "race/camera/shakeable_transform.h"
#include "race/feedback/feedback_objects.h"
#include "race/flow/game_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_loader.h"
#include "race/flow/level_manager.h"
#include "race/autoplay/meta_autoplayer.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/flow/race_layers.h"
#include "race/camera/shakeable_transform.h"
#include "race/fever/water.h"
#include "templates/asset_reader.h"
#include "scenes/emoji_bubble.h"
#include "scenes/progress_interface.h"
#include "scenes/hold_interface.h"
#include "scenes/race_interface.h"
#include "templates/knife_models.h"
#include "scenes/boost_interface.h"
#include "scenes/offer_interface.h"
#include "templates/level_template.h"
#include "templates/statue_models.h"
#include "templates/environment_sets.h"
#include "templates/theme_looks.h"

namespace spire::RaceScene {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

std::optional<LevelDataProvider::Content>& LoadedContent() {
  static std::optional<LevelDataProvider::Content> content;
  return content;
}

std::optional<EnvironmentSwitchVariant::Looks>& LoadedThemes() {
  static std::optional<EnvironmentSwitchVariant::Looks> themes;
  return themes;
}

// The rig rides beside the player's lane on the -x side, looking across at the pole; the camera sits on
// its shaking child, under a child that steps back on screens narrower than the reference portrait one
// and a child that frames the ball, the stack's top and the finish clear of the interface.
// Returns the camera, which the win confetti rides in front of.
engine::Camera* BuildCamera(UIController* ui) {
  GameObject* rig = GameObject::Create("CameraRig");
  GameObject* aspectObject = GameObject::Create("AspectCompensation", &rig->transform());
  GameObject* framingObject = GameObject::Create("Framing", &aspectObject->transform());
  GameObject* cameraObject = GameObject::Create("Main Camera", &framingObject->transform());
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = 400.0f;
  camera->backgroundColor = Color::Hex(0xbfe6fb);
  // Stepping back by the rig's distance from the pole times k keeps the pole's place across the width; a
  // wider screen shows the same height, so it needs no compensation.
  CameraAspectRatioScaler::Parts aspect;
  aspect.camera = camera;
  aspect.zoomFactor = {0.0f, 0.0f, 21.0f};
  aspect.alwaysUpdate = true;
  aspect.narrowOnly = true;
  aspectObject->AddComponent<CameraAspectRatioScaler>()->Configure(aspect);
  auto* shake = cameraObject->AddComponent<ShakeableTransform>();
  CameraFollower::Parts parts;
  parts.camera = camera;
  parts.shakeableTransform = shake;
  parts.onePole.startOffset = {-25.0f, 3.5f, 1.6f};
  parts.onePole.startRotation = {8.0f, 90.0f, 0.0f};
  parts.onePole.offset = {-21.0f, 1.0f, 1.6f};
  parts.onePole.rotation = {3.0f, 90.0f, 0.0f};
  parts.onePole.smoothTime = 0.25f;
  parts.onePole.smoothRotationTime = 0.4f;
  // The second layout moves the opponent lane to the camera's side: the camera stands farther back and
  // turns towards it so both stacks stay in the portrait frame.
  parts.cameraV2 = parts.onePole;
  parts.cameraV2.startOffset = {-36.0f, 4.0f, -17.0f};
  parts.cameraV2.startRotation = {8.0f, 53.0f, 0.0f};
  parts.cameraV2.offset = {-34.0f, 2.5f, -16.0f};
  parts.cameraV2.rotation = {3.0f, 52.0f, 0.0f};
  rig->AddComponent<CameraFollower>()->Configure(parts);
  // Added after the follower, so it frames the placement the follower made this frame.
  CameraFraming::Parts framing;
  framing.camera = camera;
  framing.interface = ui->GetComponent<engine::Canvas>();
  framing.interfaceTopBand = ProgressInterface::TopBand;  // the caption and the progress above the subjects
  framingObject->AddComponent<CameraFraming>()->Configure(framing);
  GameObject::Create("CameraProjector")->AddComponent<CameraProjector>()->SetCamera(camera);
  return camera;
}

// The player's fever gauge with its bar and its scene look, and the bots' shared gauge.
void BuildFever() {
  GameObject* feverObject = GameObject::Create("FeverManager");
  feverObject->AddComponent<FeverManager>();
  feverObject->AddComponent<FeverModeViewManager>();

  GameObject* anchor = GameObject::Create("FeverBarAnchor", &feverObject->transform());
  // Beside the knife in hand, towards the camera (which looks along +x) and to the handle's side.
  anchor->AddComponent<FeverProgressPositionHandler>()->SetOffset({-2.5f, 0.6f, -1.6f});
  GameObject* barObject = GameObject::Create("FeverBar", &anchor->transform());
  // Sprites face -z; turned to face the camera.
  barObject->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto* sprite = barObject->AddComponent<engine::SpriteRenderer>();
  sprite->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::RadialArc, Color::white(),
                                                     engine::RenderQueue::Transparent));
  sprite->Size = {1.6f, 1.6f};
  auto* bar = barObject->AddComponent<InGameRadialAbstractProgressBar>();
  InGameRadialAbstractProgressBar::Parts barParts;
  barParts.progressBar = sprite;
  barParts.moveUpAmount = 0.3f;
  bar->Configure(barParts);
  FeverProgressHandler::Parts handlerParts;
  handlerParts.progressBar = bar;
  handlerParts.progressBarRenderer = sprite;
  handlerParts.normalColor = Color::Hex(0x35c9e5);
  handlerParts.feverColor = Color::Hex(0xff5a3c);
  feverObject->AddComponent<FeverProgressHandler>()->Configure(handlerParts);

  GameObject::Create("BotFeverManager")->AddComponent<BotFeverManager>();
}

// Both variants show the same sets; the zoning cohort changes how some themes use them.
EnvironmentSwitch* BuildEnvironmentSwitch() {
  GameObject* object = GameObject::Create("EnvironmentSwitch");
  EnvironmentSwitchVariant::Looks looks = LoadedThemes().value_or(EnvironmentSwitchVariant::Looks{});
  EnvironmentSets::Build(&object->transform(), looks);
  auto* newVariant = object->AddComponent<EnvironmentSwitchVariant>();
  newVariant->Configure(looks);
  auto* oldVariant = object->AddComponent<EnvironmentSwitchVariant>();
  oldVariant->Configure(looks);
  auto* environmentSwitch = object->AddComponent<EnvironmentSwitch>();
  environmentSwitch->Configure(newVariant, oldVariant);
  return environmentSwitch;
}

void BuildLightAndSky() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({50.0f, 60.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->Intensity = 1.05f;
  engine::RenderSettings::ambientLight = Color(0.55f, 0.58f, 0.64f, 1.0f);
  auto sky = engine::Material::Create(engine::ShaderKind::Sky);
  sky->SetColor("_SkyColor", Color::Hex(0x6cc4f5));
  sky->SetColor("_HorizonColor", Color::Hex(0xfff6e8));
  sky->SetColor("_GroundColor", Color::Hex(0x9fdcf0));
  engine::RenderSettings::skybox = sky;
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = Color::Hex(0xe6f4fb);
  engine::RenderSettings::fogStartDistance = 60.0f;
  engine::RenderSettings::fogEndDistance = 260.0f;
}

Water* BuildWater() {
  GameObject* waterObject = GameObject::Create("Water");
  waterObject->SetLayer(RaceLayers::Water);
  waterObject->transform().SetPosition({0.0f, -0.6f, 0.0f});
  auto material = engine::Material::Create(engine::ShaderKind::DepthGradient);
  material->SetColor("_DepthGradientShallow", Color::Hex(0x7ff0e0));
  material->SetColor("_DepthGradientDeep", Color::Hex(0x1fa3c4));
  auto* renderer = waterObject->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane(600.0f, 600.0f, 8, 8),
                                                                   material);
  auto* water = waterObject->AddComponent<Water>();
  water->Configure(renderer, Color::Hex(0x1fa3c4), Color::Hex(0xe0407a));
  return water;
}

}  // namespace

bool LoadContent(const std::string& assetsDir, std::string* error) {
  try {
    LoadedContent() = ReadRaceContent(assetsDir);
    LoadedThemes() = ReadThemeLooks(assetsDir + "/themes.json", "themes.json");
    if (!KnifeModels::Load(assetsDir, error)) return false;
    if (!StatueModels::Load(assetsDir, error)) return false;
    return TournamentInterface::LoadOpponentNames(assetsDir, error);
  } catch (const AssetError& e) {
    if (error) *error = e.what();
    return false;
  }
}

void Build(engine::Scene&) {
  std::string error;
  if (!LoadedContent() && !LoadContent(engine::AssetsFolder::Path(), &error)) engine::Debug::LogError(error);
  RaceLayers::Install();
  BuildLightAndSky();
  engine::InstantiateScope scope;
  Water* water = BuildWater();
  EnvironmentSwitch* environmentSwitch = BuildEnvironmentSwitch();
  if (EnvironmentSwitchVariant* environment = environmentSwitch->Current()) environment->SetBeachBallMode();
  UIController* ui = RaceInterface::Build();
  EmojiBubble::Build();
  BuildFever();
  Managers managers = BuildManagers(LoadedContent().value_or(LevelDataProvider::Content{}));
  HoldInterface::Build(&ui->gameObject());
  managers.game->SetWater(water);
  engine::Camera* camera = BuildCamera(ui);
  FeedbackObjects::Build(ui->GetComponent<engine::Canvas>(), camera);
  if (engine::RunOptions::autoplay) {
    GameObject::Create("RaceAutoplayer")->AddComponent<RaceAutoplayer>();
    MetaAutoplayer::EnsureExists();
  }
  BoostInterface::BuildManagers();
  OfferInterface::Build(&ui->gameObject());
}

Managers BuildManagers(LevelDataProvider::Content content) {
  Managers m;
  // The level collaborators share one object, as the manager finds them with GetComponent.
  GameObject* levelObject = GameObject::Create("LevelManager");
  m.loader = levelObject->AddComponent<LevelLoader>();
  m.detector = levelObject->AddComponent<LevelCompleteDetector>();
  m.provider = levelObject->AddComponent<LevelDataProvider>();
  m.provider->SetContent(std::move(content));
  m.levelManager = levelObject->AddComponent<LevelManager>();
  m.levelContainer = GameObject::Create("LevelContainer");
  m.loader->SetLevelContainer(m.levelContainer);
  m.game = GameObject::Create("GameManager")->AddComponent<GameManager>();
  return m;
}

}  // namespace spire::RaceScene
