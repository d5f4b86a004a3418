#pragma once
// Step 3: the workshop button once the stored rock is fully carved.
#include "meta/onboarding/onboarding_menu_button_step.h"

namespace spire {

class OnboardingStep_IntroduceReadyWorkshopMenuButton_3 : public OnboardingMenuButtonStep {
 public:
  explicit OnboardingStep_IntroduceReadyWorkshopMenuButton_3(Onboarding& onboarding)
      : OnboardingMenuButtonStep(onboarding, MenuButtonType::Workshop, "SculptureUnlockPopup.Ready") {}
};

}  // namespace spire
