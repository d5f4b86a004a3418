#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_step_introduce_workshop_2.h"

namespace spire {

std::unique_ptr<IOnBoardingStep> CreateOnboardingStep(OnboardingStepType type, Onboarding& onboarding) {
  switch (type) {
    case OnboardingStepType::_2_IntroduceWorkshop:
      return std::make_unique<OnboardingStep_IntroduceWorkshop_2>(onboarding);
    default:
      return nullptr;
  }
}

}  // namespace spire
