#include "scenes/race_scene.h"

#include <optional>

#include "opponents_and_results/ui_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/debug.h"
#include "platform/core/run_report.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "race/camera_follower.h"
#include "race/game_manager.h"
#include "race/level_complete_detector.h"
#include "race/level_loader.h"
#include "race/level_manager.h"
#include "race/race_autoplayer.h"
#include "race/race_layers.h"
#include "race/water.h"
#include "templates/asset_reader.h"
#include "scenes/race_interface.h"
#include "templates/level_template.h"

namespace spire::RaceScene {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

std::optional<LevelDataProvider::Content>& LoadedContent() {
  static std::optional<LevelDataProvider::Content> content;
  return content;
}

// The camera rides beside the player's lane on the -x side, looking across at the pole.
void BuildCamera() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = 400.0f;
  camera->backgroundColor = Color::Hex(0xbfe6fb);
  CameraSettings onePole;
  onePole.startOffset = {-25.0f, 3.5f, 1.6f};
  onePole.startRotation = {8.0f, 90.0f, 0.0f};
  onePole.offset = {-21.0f, 1.0f, 1.6f};
  onePole.rotation = {3.0f, 90.0f, 0.0f};
  onePole.smoothTime = 0.25f;
  onePole.smoothRotationTime = 0.4f;
  CameraSettings cameraV2 = onePole;
  cameraV2.startOffset = {-21.0f, 3.5f, -2.0f};
  cameraV2.offset = {-18.0f, 1.5f, -1.5f};
  cameraV2.rotation = {4.0f, 80.0f, 0.0f};
  cameraObject->AddComponent<CameraFollower>()->Configure(onePole, cameraV2);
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
    return true;
  } catch (const AssetError& e) {
    if (error) *error = e.what();
    return false;
  }
}

void Build(engine::Scene&) {
  std::string error;
  if (!LoadedContent() && !LoadContent(SPIRE_ASSETS_DIR, &error)) engine::Debug::LogError(error);
  RaceLayers::Install();
  BuildLightAndSky();
  engine::InstantiateScope scope;
  Water* water = BuildWater();
  RaceInterface::Build();
  Managers managers = BuildManagers(LoadedContent().value_or(LevelDataProvider::Content{}));
  managers.game->SetWater(water);
  BuildCamera();
  if (engine::RunOptions::autoplay) GameObject::Create("RaceAutoplayer")->AddComponent<RaceAutoplayer>();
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
