#pragma once
// Onboarding: six steps that introduce the workshop, the finished rock and the exhibition one at a time.
// One manager lives in every scene with the menu; the last completed step is stored
// ("OnboardingLastCompletedIndex") and gates carving, the exhibition and a few ads.
#include <memory>
#include <string>

#include "foundation/singleton.h"
#include "meta/menu/menu_button_type.h"
#include "meta/onboarding/i_on_boarding_step.h"
#include "meta/onboarding/onboarding_step_type.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class MenuBtnViewController;
class OnboardingHand;

class Onboarding : public Singleton<Onboarding> {
 public:
  static constexpr const char* LastCompletedIndexKey = "OnboardingLastCompletedIndex";

  struct Parts {
    engine::GameObject* blockBG = nullptr;  // shade behind the highlighted button
    engine::Text* messsageField = nullptr;
    engine::GameObject* messageBox = nullptr;  // shown and hidden with the message, when there is one
    OnboardingHand* hand = nullptr;
    engine::GameObject* menu = nullptr;  // the menu bar root (its buttons and blocker)
  };
  void Configure(const Parts& parts);

  // The type number of the last completed step (0 before any).
  static int LastCompletedStep();

  // Starts a step unless one is running and not completed; its completion is stored.
  void StartStep(OnboardingStepType type);
  bool IsNowWorking() const { return _currentStep != nullptr; }
  IOnBoardingStep* CurrentStep() const { return _currentStep.get(); }

  void ShowBlockBG();
  void HideBG();
  void ShowMessage(const std::string& message);
  void HideMessage();
  // Points the hand at a world position (through the main camera).
  void ShowHand(engine::Vector3 worldPosition);
  void HideHand();
  void BlockMenu();
  void UnblockMenu();
  // The menu bar's button of `type` in this scene, or null.
  MenuBtnViewController* GetMenuButton(MenuButtonType type) const;

 private:
  void OnStepCompleted(OnboardingStepType type);

  engine::Ref<engine::GameObject> _blockBG, _menu, _messageBox;
  engine::Ref<engine::Text> _messsageField;
  engine::Ref<OnboardingHand> _hand;
  std::unique_ptr<IOnBoardingStep> _currentStep;
  // A completed step is dropped after its completion handlers ran, not inside them.
  std::unique_ptr<IOnBoardingStep> _finishedStep;
};

// The step object of `type` (1 and 6 share one), or null for a type that has none.
std::unique_ptr<IOnBoardingStep> CreateOnboardingStep(OnboardingStepType type, Onboarding& onboarding);

}  // namespace spire
