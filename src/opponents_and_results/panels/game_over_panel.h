#pragma once
// The panel of a lost level: its content (replay and skip-by-video buttons) and the native strip come
// after a short delay; the skip button "ContinueButton (1)" shows only while its rewarded position is ready.
#include "opponents_and_results/panels/result_panel.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
}

namespace spire {

class GameOverPanel : public ResultPanel {
 public:
  static constexpr const char* SkipButtonName = "ContinueButton (1)";

  struct Parts {
    engine::GameObject* panel = nullptr;  // the content; holds the skip button
    float delay = 0.3f;                   // real seconds
    engine::GameObject* replyButton = nullptr;
  };
  void Configure(const Parts& parts);

  void ShowContinueButton() override;
  void HideContinueButton() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowContentLater();
  engine::Routine OpenPortAdLater();
  engine::Routine ShowReplyButtonLater();

  engine::Ref<engine::GameObject> _panel, _replyButton;
  float _delay = 0.3f;
  engine::RoutineHandle _replyButtonRoutine;
};

}  // namespace spire
