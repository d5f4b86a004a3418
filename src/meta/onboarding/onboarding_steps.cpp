/*
 * Turns a step number into a new step object owned by the caller, so that StartStep needs to know
 * only the IOnBoardingStep interface.
 */
#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_step_introduce_expo_menu_button_4.h"
#include "meta/onboarding/onboarding_step_introduce_ready_workshop_menu_button_3.h"
#include "meta/onboarding/onboarding_step_introduce_workshop_menu_button_1and6.h"
#include "meta/onboarding/onboarding_step_introduce_workshop_2.h"
#include "meta/onboarding/onboarding_step_introduce_expo_5.h"

namespace spire {

std::unique_ptr<IOnBoardingStep> CreateOnboardingStep(OnboardingStepType type, Onboarding& onboarding) {
  switch (type) {
    // Both steps behave alike, and the object doesn't know which one it is: StartStep keeps the
    // number for storing, so finishing step 6 stores 6, not 1.
    case OnboardingStepType::_1_IntroduceWorkshopMenuButton:
    case OnboardingStepType::_6_IntroduceWorkshopMenuButton:
      return std::make_unique<OnboardingStep_IntroduceWorkshopMenuButton_1AND6>(onboarding);
    case OnboardingStepType::_3_IntroduceReadyWorkshopMenuButton:
      return std::make_unique<OnboardingStep_IntroduceReadyWorkshopMenuButton_3>(onboarding);
    case OnboardingStepType::_4_IntroduceExpoMenuButton:
      return std::make_unique<OnboardingStep_IntroduceExpoMenuButton_4>(onboarding);
    case OnboardingStepType::_2_IntroduceWorkshop:
      return std::make_unique<OnboardingStep_IntroduceWorkshop_2>(onboarding);
    case OnboardingStepType::_5_IntroduceExpo:
      return std::make_unique<OnboardingStep_IntroduceExpo_5>(onboarding);
    // _0_None and unknown numbers land here; StartStep takes the null as nothing to start.
    default:
      return nullptr;
  }
}

}  // namespace spire
