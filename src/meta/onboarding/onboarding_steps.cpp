#include "meta/onboarding/onboarding.h"

namespace spire {

std::unique_ptr<IOnBoardingStep> CreateOnboardingStep(OnboardingStepType type, Onboarding&) {
  switch (type) {
    default:
      return nullptr;
  }
}

}  // namespace spire
