/*
 * Sets up the knife preview: a camera and light, a point for the knife to stand at, and a canvas
 * with the watch and use buttons. No knife is built here; SelectedPreviewKnifeInitializer receives
 * one builder function per loaded model, plus the point and the camera. KnifePreviewUI gets the
 * same button set as the collection's cards.
 */
#include "scenes/knife_preview_scene.h"

#include "meta/knives/knife_preview_ui.h"
#include "meta/knives/purchase_by_rv_button.h"
#include "platform/ui/button.h"
#include "meta/knives/selected_preview_knife_initializer.h"
#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "race/feedback/button_click_sound_maker.h"
#include "scenes/interface_elements.h"
#include "scenes/knife_buttons.h"
#include "scenes/knife_collection_scene.h"
#include "scenes/menu_interface.h"
#include "templates/knife_models.h"

namespace spire::KnifePreviewScene {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

namespace {


engine::Camera* BuildCameraAndLight() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // The camera stands 7.5 away from the knife point along z and 0.3 below its height of 0.6.
  cameraObject->transform().SetPosition({0.0f, 0.3f, -7.5f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 40.0f;
  camera->backgroundColor = Color::Hex(0xbfe6fb);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
  sun->AddComponent<engine::Light>()->Intensity = 1.1f;
  // The settings are static, so without Reset, values this scene does not set, such as the
  // exhibition's fog, could carry over. The ambient light has to be assigned after it.
  engine::RenderSettings::Reset();
  engine::RenderSettings::ambientLight = Color(0.58f, 0.6f, 0.66f, 1.0f);
  return camera;
}

}  // namespace

void Build(engine::Scene&) {
  KnifeModels::EnsureSkinProvider();
  engine::InstantiateScope scope;
  engine::Camera* camera = BuildCameraAndLight();
  // Blade up, its flat side a little towards the camera.
  GameObject* point = GameObject::Create("KnifePoint");
  point->transform().SetPosition({0.0f, 0.6f, 0.0f});
  point->transform().SetEulerAngles({-90.0f, 0.0f, -25.0f});
  auto* initializer = GameObject::Create("PreviewKnife")->AddComponent<SelectedPreviewKnifeInitializer>();
  // Builders are added in the order of Loaded(), so a position in `knives` matches a position in
  // that list. Each captures its description by reference, not by copy, so the list must stay
  // alive and unmoved for as long as a builder may be called.
  for (const KnifeModelDescription& model : KnifeModels::Loaded())
    initializer->knives.push_back([&model](engine::Transform* parent) {
      return KnifeModels::Build(model, parent, KnifeModels::Parts::All);
    });
  initializer->knifePoint = point;
  initializer->camera = camera;

  GameObject* canvasObject = GameObject::Create("PreviewCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  // The buttons below span 290 to 450 from the bottom, so the hint at 470 clears them by 20.
  Label(Element("Hint", canvasObject, {0.5f, 0.0f}, {900, 80}, {0, 470}), "DRAG TO TURN", 44, Ink);
  KnifeButtons::Built buttons = KnifeButtons::Build(canvasObject, {0.5f, 0.0f}, {560, 160}, {0, 290});
  auto* ui = canvasObject->AddComponent<KnifePreviewUI>();
  ui->buttonHolder = buttons.holder;
  ui->watchRvButton = buttons.watch;
  ui->useButton = buttons.use;
  // Placed exactly over the button holder but parented to the canvas, so hiding the holder does
  // not hide the label.
  ui->selectedTextTransform = KnifeButtons::SelectedLabel(canvasObject, {0.5f, 0.0f}, {560, 160}, {0, 290});
  // The back arrow (and the back key, which presses it) returns to the collection.
  MenuInterface::BuildBackButton(canvasObject, KnifeCollectionScene::BuildIndex);
  // Kept at the end so that the watch, use and back buttons all exist when the canvas is searched.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
}

}  // namespace spire::KnifePreviewScene
