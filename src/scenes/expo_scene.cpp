/*
 * Assembles the exhibition in one pass: managers, the hall, the camera, the scene-tapping objects
 * and then two canvases of interface. The hall's result feeds the later steps: its places go to
 * ExpoSculptures, its first camera point sets the starting view, and the full list of points goes
 * to CameraSwitch. The holder that BuildCamera hands back is the transform CameraSwitch is given,
 * so the camera has to be built before the area buttons. Click sounds come last, when both
 * canvases already have their buttons.
 */
#include "scenes/expo_scene.h"

#include <string>
#include <vector>

#include "meta/expo/expo_camera_fit.h"
#include "meta/expo/expo_sculptures.h"
#include "meta/expo/expo_statue_button.h"
#include "meta/expo/expo_statue_buttons.h"
#include "meta/expo/world_tap_picker.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/camera/camera_projector.h"
#include "race/camera/camera_switch.h"
#include "race/camera/camera_switch_button.h"
#include "race/feedback/button_click_sound_maker.h"
#include "race/feedback/feedback_objects.h"
#include "scenes/boost_interface.h"
#include "scenes/expo_hall.h"
#include "scenes/interface_elements.h"
#include "scenes/menu_interface.h"
#include "scenes/race_interface.h"
#include "templates/statue_models.h"

namespace spire::ExpoScene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

// Shared by the cards, the grid's cells and the row's height, so the three stay equal. The 210
// high panel leaves 20 above and below a 170 card.
constexpr Vector2 StatueCardSize{170, 170};
// Used for both the camera's background and the fog, so distant geometry fades into the backdrop
// without a visible edge.
const Color Sky = Color::Hex(0xd6ecf7);

// Returns the camera and hands its parent back through `holder`. The camera gets no offset of its
// own here, so placing the holder on a viewpoint places the view there too. A null `firstPoint`
// leaves the holder at its default pose.
engine::Camera* BuildCamera(engine::Transform* firstPoint, engine::Transform*& holder) {
  GameObject* holderObject = GameObject::Create("CameraHolder");
  if (firstPoint) holderObject->transform().SetPositionAndRotation(firstPoint->position(), firstPoint->rotation());
  holder = &holderObject->transform();
  GameObject* cameraObject = GameObject::Create("Main Camera", holder);
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = Sky;
  cameraObject->AddComponent<ExpoCameraFit>();
  GameObject::Create("CameraProjector")->AddComponent<CameraProjector>()->SetCamera(camera);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({50.0f, -25.0f, 0.0f});
  sun->AddComponent<engine::Light>()->Intensity = 0.85f;
  // These settings are static and outlive a scene, so Reset has to come before the assignments
  // below; after them it would wipe them.
  engine::RenderSettings::Reset();
  engine::RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.54f, 1.0f);
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = Sky;
  // Nothing nearer than 45 is tinted and everything past 110 is fully sky-coloured. Four areas of
  // AreaWidth 10 span 40 along x, so a longer hall calls for another look at both distances.
  engine::RenderSettings::fogStartDistance = 45.0f;
  engine::RenderSettings::fogEndDistance = 110.0f;
  return camera;
}

// One finished statue's card: its picture, or its number while the statue set has no pictures.
ExpoStatueButton* BuildStatueCard(GameObject* buttons, int index, const std::vector<engine::TexturePtr>& pictures) {
  // No offset is passed because the grid on `buttons` positions the card.
  GameObject* card = Element(("Statue" + std::to_string(index)).c_str(), buttons, {0.5f, 0.5f}, StatueCardSize);
  Panel(card, Color::white(), 36);
  auto* statueButton = card->AddComponent<ExpoStatueButton>();
  // The component is both the subscription's owner and the pointer the lambda captures, so the
  // handler is tied to the object it calls.
  card->AddComponent<engine::Button>()->onClick.Subscribe(statueButton, [statueButton] { statueButton->OnClick(); });
  // The list may be shorter than the statue set or hold null entries; either case falls through to
  // the numbered plate, where index 0 reads "#1".
  if (index < static_cast<int>(pictures.size()) && pictures[index]) {
    auto* image = Element("Picture", card, {0.5f, 0.5f}, StatueCardSize - Vector2{24, 24})->AddComponent<engine::Image>();
    image->sprite = pictures[index];
    image->preserveAspect = true;
    // The picture covers most of the card, so it is kept out of raycasts and the press is left to
    // the card's button.
    image->raycastTarget = false;
  } else {
    Panel(Element("Plate", card, {0.5f, 0.5f}, StatueCardSize - Vector2{24, 24}), Color::Hex(0xe3f1f8), 28);
    Label(Element("Number", card, {0.5f, 0.5f}, StatueCardSize), "#" + std::to_string(index + 1), 64, Ink);
  }
  // The pivot is the arrow's top edge, as is its anchor on the card. That edge sits 100 above the
  // card and the arrow is 80 high, leaving a gap of 20 between them.
  GameObject* arrow = Element("Arrow", card, {0.5f, 1.0f}, {80, 80}, {0, 100});
  Panel(arrow, Gold, 20);
  Label(arrow, "v", 60, Ink);
  arrow->SetActive(false);
  statueButton->Configure(index, arrow);
  return statueButton;
}

// On a canvas of its own above the menu's blocker: onboarding points at a statue button while the rest
// of the screen is shaded.
void BuildStatuePanel() {
  GameObject* canvasObject = GameObject::Create(StatueCanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 11;
  GameObject* panel = Element("StatuePanel", canvasObject, {0.5f, 0.0f}, {1000, 210}, {0, 460});
  engine::Image* view = Panel(panel, Color(1, 1, 1, 0.75f), 48);
  // One row that scrolls sideways once more statues wait than the panel shows.
  GameObject* buttons = Element("Buttons", panel, {0.5f, 0.5f}, {960, StatueCardSize.y});
  // With as many columns as there are statues, the grid never wraps to a second row. Five cards
  // take 5 * 170 + 4 * 18 = 922 and fit the 1000 wide panel; six take 1110 and have to scroll.
  auto* grid = buttons->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = StatueCardSize;
  grid->spacing = {18, 18};
  grid->constraintCount = StatueModels::Count;
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  // The row's width follows its cards, which gives the scroll rect its range; the height stays at
  // the card's.
  auto* fitter = buttons->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = true;
  fitter->verticalFit = false;
  auto* scroll = panel->AddComponent<engine::ScrollRect>();
  scroll->content = buttons->GetComponent<engine::RectTransform>();
  scroll->horizontal = true;
  scroll->vertical = false;
  const std::vector<engine::TexturePtr>& pictures = StatueModels::Pictures();
  std::vector<ExpoStatueButton*> cards;
  // Cards are pushed in statue order, so a position in `cards` equals the index its button was
  // configured with.
  for (int index = 0; index < StatueModels::Count; ++index) cards.push_back(BuildStatueCard(buttons, index, pictures));
  panel->AddComponent<ExpoStatueButtons>()->Configure(cards, view);
}

// The switch and its buttons need each other: the buttons take the switch as click owner, and the
// switch takes the list of buttons. So the component is added first, the loop fills `parts`, and
// Configure runs at the end.
void BuildAreaButtons(GameObject* canvasObject, const ExpoHall::Built& hall, engine::Transform* holder) {
  CameraSwitch::Parts parts;
  parts.cameraHolder = holder;
  parts.cameraPoints = hall.cameraPoints;
  GameObject* switchObject = GameObject::Create("CameraSwitch");
  auto* cameraSwitch = switchObject->AddComponent<CameraSwitch>();
  // The previous button is made first, so it is entry 0 of `parts.buttons` and the next button is
  // entry 1.
  for (bool isNext : {false, true}) {
    // Anchor and offset mirror each other: x anchor 0 with +30 and x anchor 1 with -30 both leave
    // a margin of 30 to the nearer screen edge.
    GameObject* obj = ButtonElement(isNext ? "NextArea" : "PrevArea", canvasObject, {isNext ? 1.0f : 0.0f, 0.5f},
                                    {130, 130}, {isNext ? -30.0f : 30.0f, 120.0f}, isNext ? ">" : "<",
                                    Color::Hex(0x2aa8c4), cameraSwitch, [isNext] {
                                      // The switch is looked up at the moment of the click, and a
                                      // click with no live instance does nothing.
                                      CameraSwitch* current = CameraSwitch::Instance();
                                      if (!current) return;
                                      if (isNext) current->MoveToNext();
                                      else current->MovePrev();
                                    });
    auto* switchButton = obj->AddComponent<CameraSwitchButton>();
    switchButton->Configure(isNext, obj->GetComponent<engine::Button>());
    parts.buttons.push_back(switchButton);
  }
  // Must follow the loop, because only then does `parts` hold the holder, the viewpoints and both
  // buttons.
  cameraSwitch->Configure(parts);
}

}  // namespace

void Build(engine::Scene&) {
  engine::InstantiateScope scope;
  BoostInterface::BuildManagers();
  ExpoHall::Built hall = ExpoHall::Build();
  engine::Transform* holder = nullptr;
  // The empty check matters because front() on an empty vector is undefined. The call also fills
  // `holder`, which stays null until then and is needed by BuildAreaButtons.
  BuildCamera(hall.cameraPoints.empty() ? nullptr : hall.cameraPoints.front(), holder);
  GameObject::Create("ExpoSculptures")->AddComponent<ExpoSculptures>()->SetSculptureHolders(hall.places);
  GameObject::Create("WorldTapPicker")->AddComponent<WorldTapPicker>();

  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  Label(Element("Title", canvasObject, {0.5f, 1.0f}, {560, 120}, {0, -60}), "EXHIBITION", 72, Ink);
  RaceInterface::BuildCoinCounter(canvasObject, {-40, -60});
  BuildStatuePanel();
  BoostInterface::BuildExpoPanel(canvasObject);
  BuildAreaButtons(canvasObject, hall, holder);
  // Built before its button, since the popup is both the owner of the click subscription and the
  // object the lambda shows.
  InfoPopup* info = MenuInterface::BuildInfoPopup();
  ButtonElement("InfoButton", canvasObject, {1.0f, 1.0f}, {120, 120}, {-40, -200}, "?", Color::Hex(0x2aa8c4), info, [info] {
    info->Show("EXHIBITION",
               "Buy a place and put a finished statue on it. Every statue earns coins over time, even while you are "
               "away: tap it to collect them. Gates open the next rooms.");
  });
  MenuInterface::BuildBackButton(canvasObject, MenuBtnViewController::MainSceneBuildIndex);
  MenuInterface::Build(canvasObject);
  FeedbackObjects::Build(canvas, nullptr);
  // Has to stay after the building calls, so that their buttons exist when the canvas is searched.
  // The statue cards live under a separate root, hence the second call by canvas name, skipped if
  // that canvas is not found.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
  if (GameObject* statues = engine::UI::Find(StatueCanvasName)) ButtonClickSoundMaker::AddToAllButtons(*statues);
}

}  // namespace spire::ExpoScene
