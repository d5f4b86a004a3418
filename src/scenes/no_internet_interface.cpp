/*
 * Creates the objects that watch the connection and the popup that covers the screen when it is
 * missing. There are three separate roots, the popup, the manager and the enabler, each marked to
 * survive scene loads. The manager holds the popup and the level provider, and the enabler holds
 * the manager's object, so control passes from enabler to manager to popup.
 */
#include "scenes/no_internet_interface.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"
#include "services/connectivity/no_internet_manager.h"
#include "services/connectivity/no_internet_manager_enabler.h"
#include "services/connectivity/no_internet_popup.h"
#include "services/connectivity/no_internet_proper_level_provider.h"
#include "services/localization/translator.h"

namespace spire::NoInternetInterface {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

namespace {

// Above every screen, its shade catching every touch while it is up.
NoInternetPopup* BuildPopup() {
  GameObject* canvasObject = GameObject::Create(PopupName);
  GameObject::DontDestroyOnLoad(canvasObject);
  canvasObject->AddComponent<engine::RectTransform>();
  // Higher than the menu's canvases, whose top order is 100 for the onboarding hand.
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 200;
  GameObject* shade = GameObject::Create("Shade", &canvasObject->transform());
  shade->AddComponent<engine::RectTransform>()->Stretch();
  Panel(shade, Color(0.04f, 0.1f, 0.16f, 0.8f), 0);
  GameObject* panel = Element("Panel", canvasObject, {0.5f, 0.5f}, {860, 640});
  Panel(panel, Color::white(), 48)->raycastTarget = false;
  // A signal sign: three bars, the tallest struck through.
  GameObject* sign = Element("Sign", panel, {0.5f, 1.0f}, {160, 140}, {0, -50});
  // Heights are 50, 90 and 130 at x -50, 0 and 50. Anchoring at the bottom gives the bars a common
  // base line.
  for (int i = 0; i < 3; ++i) {
    GameObject* bar = Element("Bar", sign, {0.5f, 0.0f}, {36, 50.0f + 40.0f * i}, {-50.0f + 50.0f * i, 0});
    Panel(bar, Muted, 10)->raycastTarget = false;
  }
  GameObject* strike = Element("Strike", sign, {0.5f, 0.5f}, {190, 16});
  Panel(strike, Color::Hex(0xe0553a), 8)->raycastTarget = false;
  strike->transform().SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
  GameObject* header = Element("Header", panel, {0.5f, 0.5f}, {780, 110}, {0, 0});
  // The English texts here are the starting contents; the translator gets the key for each label.
  engine::Text* headerText = Label(header, "No connection", 68, Ink);
  Translator::AddTo(*headerText, "NoInternet.Header");
  GameObject* message = Element("Message", panel, {0.5f, 0.0f}, {740, 200}, {0, 60});
  engine::Text* messageText = Label(message, "Connect to the internet to keep playing", 44, Muted);
  Translator::AddTo(*messageText, "NoInternet.Message");
  auto* popup = canvasObject->AddComponent<NoInternetPopup>();
  // The whole canvas object is switched off, not just its children, so showing the popup means
  // activating this object.
  canvasObject->SetActive(false);
  return popup;
}

}  // namespace

GameObject* Build() {
  GameObject* obj = GameObject::Create(ManagerName);
  GameObject::DontDestroyOnLoad(obj);
  // Switched off before any component is added, so the provider and manager are attached to an
  // object that is already inactive.
  obj->SetActive(false);
  auto* provider = obj->AddComponent<NoInternetProperLevelProvider>();
  obj->AddComponent<NoInternetManager>()->Configure(BuildPopup(), provider);
  // Needs an active object of its own: on the manager's inactive object it could not run to switch
  // that object on.
  GameObject* enabler = GameObject::Create("NoInternetManagerEnabler");
  GameObject::DontDestroyOnLoad(enabler);
  enabler->AddComponent<NoInternetManagerEnabler>()->_internetManager = obj;
  return obj;
}

}  // namespace spire::NoInternetInterface
