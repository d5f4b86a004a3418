#pragma once
// A step that points at one menu button: the shade over the screen, a message, the button lifted above
// the shade with its arrow; the press of that button completes it. The shade and the message stay, as
// the press loads another scene.
#include <string>

#include "meta/menu/menu_button_type.h"
#include "meta/onboarding/i_on_boarding_step.h"
#include "platform/scene/event.h"

namespace spire {

class MenuBtnViewController;
class Onboarding;

class OnboardingMenuButtonStep : public IOnBoardingStep {
 public:
  OnboardingMenuButtonStep(Onboarding& onboarding, MenuButtonType buttonType, std::string messageKey)
      : _onboarding(onboarding), _buttonType(buttonType), _messageKey(std::move(messageKey)) {}
  void Execute() override;

 protected:
  Onboarding& _onboarding;

 private:
  MenuButtonType _buttonType;
  std::string _messageKey;
  engine::Subscription _click;
};

}  // namespace spire
