/*
 * Sets up everything in one Execute call and then waits for the button's ClickEvent; further
 * presses change nothing, since Complete acts only once.
 */
#include "meta/onboarding/onboarding_menu_button_step.h"

#include "meta/menu/menu_btn_view_controller.h"
#include "meta/onboarding/onboarding.h"
#include "services/localization/localization.h"

namespace spire {

void OnboardingMenuButtonStep::Execute() {
  _onboarding.ShowBlockBG();
  _onboarding.ShowMessage(Localization::GetTranslation(_messageKey));
  MenuBtnViewController* button = _onboarding.GetMenuButton(_buttonType);
  if (!button) return;
  button->Highlight();
  button->ShowArrow();
  _click = button->ClickEvent.Subscribe([this] { Complete(); });
}

}  // namespace spire
