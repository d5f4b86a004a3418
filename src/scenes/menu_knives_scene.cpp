/*
 * Puts together the knife collection screen: a camera, a canvas with the title and the owned
 * count, and the shared menu pieces. Everything visible here is static once built; behaviour comes
 * from the popup, back arrow and menu that MenuInterface supplies. The popup is created before the
 * button that opens it, and the feedback objects come last, on the finished canvas.
 */
#include "scenes/menu_knives_scene.h"

#include <string>

#include "meta/knives/knives_helper.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "race/feedback/feedback_objects.h"
#include "scenes/interface_elements.h"
#include "scenes/menu_interface.h"

namespace spire::MenuKnivesScene {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

namespace {
// Hides any Ink that the InterfaceElements directive would bring in, since lookup finds this
// namespace's own name first.
const Color Ink = Color::Hex(0x16324f);
}  // namespace

void Build(engine::Scene&) {
  engine::InstantiateScope scope;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0xbfe6fb);

  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  GameObject* title = Element("Title", canvasObject, {0.5f, 1.0f}, {600, 130}, {0, -50});
  Panel(title, Color(1, 1, 1, 0.9f), 60);
  Label(title, "KNIVES", 80, Ink);
  GameObject* owned = Element("Owned", canvasObject, {0.5f, 0.5f}, {760, 120}, {0, 120});
  // The count is read once, while the scene is being built, and no pointer to the label is kept,
  // so a later change shows only after the scene is built again.
  Label(owned, std::to_string(KnivesHelper::Count()) + " / " + std::to_string(KnivesHelper::MaxKnivesCount), 96, Ink);
  GameObject* ownedCaption = Element("OwnedCaption", canvasObject, {0.5f, 0.5f}, {760, 80}, {0, 20});
  Label(ownedCaption, "KNIVES OWNED", 48, Ink);

  InfoPopup* info = MenuInterface::BuildInfoPopup();
  ButtonElement("InfoButton", canvasObject, {1.0f, 1.0f}, {150, 150}, {-40, -40}, "?", Color::Hex(0x2aa8c4), info,
                [info] { info->Show("KNIFE COLLECTION", "Win a tournament to open the next knife. Every knife has skins to unlock with a video."); });
  MenuInterface::BuildBackButton(canvasObject, MenuBtnViewController::MainSceneBuildIndex);
  // Opens an instantiate scope of its own inside the one above, as BuildInfoPopup does.
  MenuInterface::Build(canvasObject);
  FeedbackObjects::Build(canvas, nullptr);
}

}  // namespace spire::MenuKnivesScene
