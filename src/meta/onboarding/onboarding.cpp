/*
 * Runs one onboarding step at a time and gives the steps the screen pieces they share: shade,
 * message, hand and menu blocker. StartStep builds a step, listens for its completion and executes
 * it; completion comes back through OnStepCompleted, which stores the step's number and frees the
 * place for the next. Scene references are checked at each use, so a scene without one of the
 * pieces just skips it.
 */
#include "meta/onboarding/onboarding.h"

#include "meta/menu/menu_blocker.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/onboarding/onboarding_hand.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace spire {

using engine::PlayerPrefs;

void Onboarding::Configure(const Parts& parts) {
  _blockBG = parts.blockBG;
  _messsageField = parts.messsageField;
  _messageBox = parts.messageBox;
  _hand = parts.hand;
  _menu = parts.menu;
}

int Onboarding::LastCompletedStep() { return PlayerPrefs::GetInt(LastCompletedIndexKey, 0); }

void Onboarding::StartStep(OnboardingStepType type) {
  // A step that is still waiting for the player is kept, and the new request is dropped, not
  // queued.
  if (_currentStep && !_currentStep->IsCompleted()) return;
  std::unique_ptr<IOnBoardingStep> step = CreateOnboardingStep(type, *this);
  if (!step) return;
  _currentStep = std::move(step);
  // Subscribed before Execute, so that a step completing inside Execute is stored too.
  _currentStep->CompleteEvenet.Subscribe(this, [this, type] { OnStepCompleted(type); });
  _currentStep->Execute();
}

void Onboarding::OnStepCompleted(OnboardingStepType type) {
  PlayerPrefs::SetInt(LastCompletedIndexKey, static_cast<int>(type));
  PlayerPrefs::Save();
  // This runs inside the step's own Complete, so the step must outlive the call: moving it empties
  // _currentStep, which makes IsNowWorking false, while _finishedStep keeps the object until the
  // next completion replaces it.
  _finishedStep = std::move(_currentStep);
}

void Onboarding::ShowBlockBG() {
  if (engine::GameObject* shade = _blockBG.Get()) shade->SetActive(true);
}

void Onboarding::HideBG() {
  if (engine::GameObject* shade = _blockBG.Get()) shade->SetActive(false);
}

void Onboarding::ShowMessage(const std::string& message) {
  engine::Text* field = _messsageField.Get();
  if (!field) return;
  field->text = message;
  field->gameObject().SetActive(true);
  if (engine::GameObject* box = _messageBox.Get()) box->SetActive(true);
}

void Onboarding::HideMessage() {
  if (engine::Text* field = _messsageField.Get()) field->gameObject().SetActive(false);
  if (engine::GameObject* box = _messageBox.Get()) box->SetActive(false);
}

void Onboarding::ShowHand(engine::Vector3 worldPosition) {
  if (OnboardingHand* hand = _hand.Get()) hand->Show(worldPosition);
}

void Onboarding::HideHand() {
  if (OnboardingHand* hand = _hand.Get()) hand->Hide();
}

void Onboarding::BlockMenu() {
  if (auto* blocker = engine::FindObjectOfType<MenuBlocker>()) blocker->Block();
}

void Onboarding::UnblockMenu() {
  if (auto* blocker = engine::FindObjectOfType<MenuBlocker>()) blocker->Unblock();
}

// Looked up under the bar, not among the active objects: a step may start from the first button's
// OnEnable while the bar is being shown and the buttons after it are not active yet.
MenuBtnViewController* Onboarding::GetMenuButton(MenuButtonType type) const {
  engine::GameObject* menu = _menu.Get();
  const std::vector<MenuBtnViewController*> buttons =
      menu ? menu->GetComponentsInChildren<MenuBtnViewController>(true) : engine::FindObjectsOfType<MenuBtnViewController>();
  for (MenuBtnViewController* button : buttons)
    if (button->ButtonType() == type) return button;
  return nullptr;
}

}  // namespace spire
