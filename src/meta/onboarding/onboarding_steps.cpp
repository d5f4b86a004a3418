#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_step_introduce_expo_5.h"

namespace spire {

std::unique_ptr<IOnBoardingStep> CreateOnboardingStep(OnboardingStepType type, Onboarding& onboarding) {
  switch (type) {
    case OnboardingStepType::_5_IntroduceExpo:
      return std::make_unique<OnboardingStep_IntroduceExpo_5>(onboarding);
    default:
      return nullptr;
  }
}

}  // namespace spire
