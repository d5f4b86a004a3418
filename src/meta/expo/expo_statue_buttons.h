#pragma once
// The panel of finished statues: one button per ready statue not placed yet, newest first. Entering the
// hall clears the unseen-statue news and, for a player new to the hall, starts its onboarding step.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Image;
}

namespace spire {

class ExpoStatueButton;

class ExpoStatueButtons : public engine::Component {
 public:
  static constexpr float FadeDelay = 1.0f;
  static constexpr float FadeDuration = 1.0f;

  // `buttons` by statue index; `view` is the panel's background.
  void Configure(const std::vector<ExpoStatueButton*>& buttons, engine::Image* view);

  // The shown buttons in panel order.
  std::vector<ExpoStatueButton*> VisibleButtons() const;

  void Start() override;

 private:
  engine::Routine ShowButtons();
  engine::Routine FadeOut();
  void OnButtonClicked();

  std::vector<engine::Ref<ExpoStatueButton>> _buttons;
  engine::Ref<engine::Image> _view;
};

}  // namespace spire
