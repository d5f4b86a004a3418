/*
 * Unlocks the exhibition button before the shared button step highlights it and waits for its
 * press.
 */
#include "meta/onboarding/onboarding_step_introduce_expo_menu_button_4.h"

#include "meta/menu/menu_btn_view_controller.h"

namespace spire {

void OnboardingStep_IntroduceExpoMenuButton_4::Execute() {
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Expo);
  OnboardingMenuButtonStep::Execute();
}

}  // namespace spire
