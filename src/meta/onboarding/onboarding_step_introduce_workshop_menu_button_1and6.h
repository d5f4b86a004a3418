#pragma once
// Steps 1 and 6: the workshop button, when its first rock and later a new rock wait behind it.
#include "meta/onboarding/onboarding_menu_button_step.h"

namespace spire {

class OnboardingStep_IntroduceWorkshopMenuButton_1AND6 : public OnboardingMenuButtonStep {
 public:
  explicit OnboardingStep_IntroduceWorkshopMenuButton_1AND6(Onboarding& onboarding)
      : OnboardingMenuButtonStep(onboarding, MenuButtonType::Workshop, "Onboarding.UnlockStudio") {}
};

}  // namespace spire
