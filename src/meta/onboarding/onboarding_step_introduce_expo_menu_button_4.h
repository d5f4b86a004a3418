#pragma once
// Step 4: the first finished statue opens the exhibition button, and the step points at it.
#include "meta/onboarding/onboarding_menu_button_step.h"

namespace spire {

class OnboardingStep_IntroduceExpoMenuButton_4 : public OnboardingMenuButtonStep {
 public:
  explicit OnboardingStep_IntroduceExpoMenuButton_4(Onboarding& onboarding)
      : OnboardingMenuButtonStep(onboarding, MenuButtonType::Expo, "Onboarding.UnlockExpo") {}
  void Execute() override;
};

}  // namespace spire
