/*
 * Puts the workshop together: the room and camera, the canvas with its panels, and the controllers
 * behind them. Build creates the WorkshopController and the SculptureKnives early, because later
 * panels, popups and handlers keep pointers to them. The helpers above it each make one piece of
 * the screen and return the component that Build still has to connect. Rocks gained from the offer
 * or the gift come back through one shared handler, which refreshes the counter and may start the
 * next statue.
 */
#include "scenes/workshop_scene.h"

#include "meta/menu/info_popup.h"
#include "meta/offers/gift_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/offers/extra_rock_creator.h"
#include "meta/onboarding/tutorial_hand.h"
#include "meta/onboarding/tutorial_hands_controller.h"
#include "meta/upgrades/upgrade_center.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/sculpture_ready_popup.h"
#include "meta/workshop/sculpture_unlock_popup_image_selector.h"
#include "meta/workshop/statues_helper.h"
#include "meta/workshop/workshop_controller.h"
#include "meta/workshop/workshop_environment_visibility_handler.h"
#include "meta/workshop/workshop_stones_count.h"
#include "opponents_and_results/hud/level_progress_controller.h"
#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "race/feedback/button_click_sound_maker.h"
#include "race/feedback/feedback_objects.h"
#include "race/feedback/sounds_manager.h"
#include "scenes/boost_interface.h"
#include "scenes/interface_elements.h"
#include "scenes/menu_interface.h"
#include "scenes/offer_interface.h"
#include "scenes/race_interface.h"
#include "scenes/upgrade_interface.h"
#include "scenes/workshop_camera_fit.h"
#include "scenes/workshop_templates.h"
#include "templates/statue_models.h"

namespace spire::WorkshopScene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

constexpr float UpgradesBottom = 460;  // above the menu bar and the boosts' row
const Color Stone = Color::Hex(0x8d96a0);

// Makes a child that fills its parent whatever the parent's size, for layers that need no size or
// anchor of their own.
GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  return obj;
}

LevelProgressController* BuildProgress(GameObject* canvas) {
  GameObject* bar = Element("Progress", canvas, {0.5f, 1.0f}, {640, 48}, {0, -350});
  Panel(bar, Color::Hex(0xe6d5c0), 24);
  // The fill sits in an area as large as the bar, so the slider can resize the fill's rect against
  // the full width.
  GameObject* fill = Stretched("Fill", Stretched("FillArea", bar));
  Panel(fill, Green, 24);
  auto* slider = bar->AddComponent<engine::Slider>();
  // The bar only shows progress; the player must not be able to drag it.
  slider->interactable = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  auto* progress = bar->AddComponent<LevelProgressController>();
  progress->SetSlider(slider);
  return progress;
}

// A grey rock and the number of rocks waiting, under the back arrow.
void BuildStonesCount(GameObject* canvas) {
  GameObject* counter = Element("StonesCount", canvas, {0.0f, 1.0f}, {200, 110}, {40, -205});
  Panel(counter, Color(1, 1, 1, 0.9f), 55);
  Panel(Element("Rock", counter, {0.0f, 0.5f}, {84, 66}, {18, -4}), Stone, 30)->raycastTarget = false;
  Panel(Element("Shine", counter, {0.0f, 0.5f}, {40, 20}, {30, 14}), Color::Hex(0xb9c0c7), 10)->raycastTarget = false;
  auto* stones = counter->AddComponent<WorkshopStonesCount>();
  // The "0" is a placeholder until WorkshopStonesCount writes the real number through this
  // pointer.
  stones->text = Label(Element("Count", counter, {1.0f, 0.5f}, {110, 100}, {-14, 0}), "0", 64, Ink);
}

// A round hand that taps on its "Tap" trigger, over an upgrade button.
TutorialHand* BuildTutorialHand(const char* name, GameObject* panel, Vector2 anchor) {
  // The placed object and its drawn view are separate: the animator sits on the outer one and the
  // tap scales only the inner one, so the hand's place over the button is not disturbed.
  GameObject* obj = Element(name, panel, anchor, {110, 110}, {0, 60});
  GameObject* view = Element("View", obj, {0.5f, 0.5f}, {110, 110});
  Panel(view, Color(1, 1, 1, 0.95f), 55)->raycastTarget = false;
  Panel(Element("Finger", view, {0.5f, 1.0f}, {30, 70}, {0, 20}), Color::Hex(0xf2c7a5), 15)->raycastTarget = false;
  Panel(Element("Palm", view, {0.5f, 0.5f}, {70, 60}, {0, -10}), Color::Hex(0xf2c7a5), 24)->raycastTarget = false;
  engine::Transform* t = &view->transform();
  auto* animator = obj->AddComponent<engine::Animator>();
  animator->AddState("Idle", {nullptr, 0.1f, true});
  // The state's length equals the punch's 0.4 seconds, and the way back to Idle opens at exit time
  // 1.0, the end of the state. Change both durations together, or the tap is cut short or followed
  // by a pause.
  animator->AddState("Tap", {[t] { return engine::DOPunchScale(*t, {-0.25f, -0.25f, 0}, 0.4f, 4); }, 0.4f});
  // The trigger's only transition starts from Idle, so a tap has to finish before the next one can
  // begin.
  animator->AddTransition("Idle", "Tap").WhenTrigger(TutorialHand::TapTrigger);
  animator->AddTransition("Tap", "Idle").AtExitTime(1.0f);
  auto* hand = obj->AddComponent<TutorialHand>();
  hand->animator = animator;
  return hand;
}

void BuildTutorialHands(GameObject* canvas, UpgradeCenter* center, SculptureKnives* knives) {
  // BuildWorkshop put the UpgradeCenter on the panel itself, so its object is the panel. Hands
  // made as its children move and hide together with the buttons they point at.
  GameObject* panel = &center->gameObject();
  GameObject* focus = Element("FocusTutorialPanel", canvas, {0.5f, 0.5f}, {1000, 180}, {0, 120});
  Panel(focus, Color(0.09f, 0.2f, 0.31f, 0.85f), 50)->raycastTarget = false;
  Label(focus, "UPGRADE YOUR KNIVES!", 60, Color::white())->raycastTarget = false;
  focus->SetActive(false);
  auto* hands = canvas->AddComponent<TutorialHandsController>();
  hands->inputController = knives;
  // On the 660 wide panel the anchors 0.25 and 0.75 fall at 165 and 495, over the left and the
  // right button.
  hands->upgradeSpeedTutorialHand = BuildTutorialHand("SpeedTutorialHand", panel, {0.25f, 1.0f});
  hands->upgradePowerTutorialHand = BuildTutorialHand("PowerTutorialHand", panel, {0.75f, 1.0f});
  hands->focusTutorialPanel = focus;
  hands->upgradeCenter = center;
}

// The root with the popup component stays active while only the inner panel is switched on and
// off, so the component keeps working when nothing is shown. The workshop must exist already,
// since both buttons call it directly.
SculptureReadyPopup* BuildReadyPopup(GameObject* canvas, WorkshopController* workshop) {
  GameObject* root = Element("ReadyPopup", canvas, {0.5f, 0.5f}, {});
  // Replaces the empty size given to Element, so the popup covers the whole canvas.
  root->GetComponent<engine::RectTransform>()->Stretch();
  auto* popup = root->AddComponent<SculptureReadyPopup>();
  GameObject* panel = Stretched("Panel", root);
  Panel(panel, Color(0.05f, 0.1f, 0.16f, 0.55f), 0);
  GameObject* card = Element("Card", panel, {0.5f, 0.5f}, {880, 1060}, {0, 60});
  Panel(card, Color::white(), 60);
  Label(Element("Title", card, {0.5f, 1.0f}, {800, 140}, {0, -40}), "STATUE READY!", 84, Gold);
  GameObject* frame = Element("PictureFrame", card, {0.5f, 0.5f}, {460, 460}, {0, 150});
  Panel(frame, Color::Hex(0xf3e3cf), 40);
  GameObject* picture = Element("Picture", frame, {0.5f, 0.5f}, {410, 410});
  auto* image = picture->AddComponent<engine::Image>();
  // Statue pictures that are not square are fitted into the 410 by 410 field instead of being
  // distorted.
  image->preserveAspect = true;
  auto* selector = root->AddComponent<SculptureUnlockPopupImageSelector>();
  selector->image = image;
  selector->sculptureSprites = StatueModels::Pictures();
  ButtonElement("ExpoButton", card, {0.5f, 0.0f}, {680, 150}, {0, 190}, "TO THE EXHIBITION", PlayerColor, workshop,
                [workshop] { workshop->OnMoveToExpoClick(); });
  GameObject* next = ButtonElement("NextRockButton", card, {0.5f, 0.0f}, {680, 130}, {0, 40}, "NEXT ROCK", Green,
                                   workshop, [workshop] { workshop->StartNextStatue(); });
  popup->panel = panel;
  popup->imageSelector = selector;
  popup->nextButton = next;
  panel->SetActive(false);
  return popup;
}

}  // namespace

void Build(engine::Scene&) {
  // Has to come before the GetMask call further down, which looks the sculpture layer up by its
  // name.
  WorkshopTemplates::InstallLayer();
  SoundsManager::EnsureExists();
  // Stays open until Build returns, so the managers, the room and the whole screen are made inside
  // it.
  engine::InstantiateScope scope;
  BoostInterface::BuildManagers();
  engine::Camera* camera = WorkshopTemplates::BuildRoom();
  // The fit looks for the camera on its own object, so it has to be added to the camera's object
  // and nowhere else.
  camera->gameObject().AddComponent<WorkshopCameraFit>();

  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  Label(Element("Title", canvasObject, {0.5f, 1.0f}, {700, 130}, {0, -55}), "WORKSHOP", 88, Ink);

  auto* workshop = GameObject::Create("WorkshopController")->AddComponent<WorkshopController>();
  // These are functions, not finished objects: the controller can call them whenever it needs a
  // new rock or statue.
  workshop->sculptureTemplate = WorkshopTemplates::BuildSculpture;
  workshop->statueTemplate = WorkshopTemplates::BuildStatue;

  auto* knives = GameObject::Create("SculptureKnives")->AddComponent<SculptureKnives>();
  knives->sculptureLayerMask = engine::LayerMask::GetMask({Sculpture::SculptureLayer});
  knives->knifeTemplates = WorkshopTemplates::KnifeTemplates();
  knives->distanceFromSculpture = 2.4f;

  // Groups what belongs to the carving screen so that it can be switched as one. The stones
  // counter, the coins and the upgrade buttons go straight on the canvas and are not switched with
  // it.
  GameObject* rockRoom = GameObject::Create("RockScreen", &canvasObject->transform());
  rockRoom->AddComponent<engine::RectTransform>()->Stretch();
  workshop->sculptureProgress = BuildProgress(rockRoom);
  BuildStonesCount(canvasObject);
  RaceInterface::BuildCoinCounter(canvasObject, {-40, -205});
  BoostInterface::BuildWorkshopPanel(canvasObject);
  UpgradeCenter* center = UpgradeInterface::BuildWorkshop(canvasObject, UpgradesBottom);

  // A rock from an offer or the gift is counted and, when none is being carved, carved at once.
  const auto onRockAdded = [workshop](int) {
    // The counter may not exist, hence the check. The second test protects the work in progress: a
    // rock that arrives while another is half carved is only counted, while with no rock, or a
    // finished one, the next statue starts.
    if (WorkshopStonesCount* stones = WorkshopStonesCount::Instance()) stones->UpdateCount();
    if (!workshop->CurrentSculpture() || workshop->CurrentSculpture()->IsFinished()) workshop->StartNextStatue();
  };
  ExtraRockCreator* extraRock = OfferInterface::BuildExtraRockOffer(canvasObject);
  // The handler holds the workshop pointer by value, so it stays usable after Build has returned.
  // It ignores the event's number, which lets the gift below share it.
  extraRock->RockAddedEvent.Subscribe(workshop, onRockAdded);
  OfferInterface::BuildFlyingGift(canvasObject)->RockClaimedEvent.Subscribe(workshop, onRockAdded);
  auto* visibility = canvasObject->AddComponent<WorkshopEnvironmentVisibilityHandler>();
  // The rock screen and the extra-rock offer are in opposite lists, so the handler shows one when
  // it hides the other.
  visibility->enableOnSuccess = {rockRoom};
  visibility->disableOnSuccess = {&extraRock->gameObject()};

  workshop->readyPopup = BuildReadyPopup(canvasObject, workshop);
  InfoPopup* info = MenuInterface::BuildInfoPopup();
  ButtonElement("InfoButton", canvasObject, {1.0f, 1.0f}, {150, 150}, {-40, -40}, "?", Color::Hex(0x2aa8c4), info, [info] {
    info->Show("WORKSHOP", "Your knives carve the rock into a statue. Tap the rock to gather them there, and upgrade "
                           "their speed and power with coins. Win tournaments to get new rocks.");
  });
  MenuInterface::BuildBackButton(canvasObject, MenuBtnViewController::MainSceneBuildIndex);
  MenuInterface::Build(canvasObject);
  BuildTutorialHands(canvasObject, center, knives);
  FeedbackObjects::Build(canvas, nullptr);
  // Works on the buttons already under the canvas, so it stays last; a button built after this
  // call would have no click sound.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
}

}  // namespace spire::WorkshopScene
