/*
 * On start the panel hides all its buttons, then shows and orders those of the ready statues,
 * leaving it to each button to hide itself again if its statue is placed. What is visible is read
 * from the objects' active flags, so no separate list has to be kept in step. The panel switches
 * off if nothing is left to show, and fades its background after the last button is used.
 */
#include "meta/expo/expo_statue_buttons.h"

#include <algorithm>

#include "meta/expo/expo_statue_button.h"
#include "meta/onboarding/onboarding.h"
#include "meta/workshop/statues_helper.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void ExpoStatueButtons::Configure(const std::vector<ExpoStatueButton*>& buttons, engine::Image* view) {
  _buttons.assign(buttons.begin(), buttons.end());
  _view = view;
}

std::vector<ExpoStatueButton*> ExpoStatueButtons::VisibleButtons() const {
  std::vector<ExpoStatueButton*> visible;
  for (auto& ref : _buttons)
    if (ExpoStatueButton* button = ref.Get(); button && button->gameObject().activeSelf()) visible.push_back(button);
  // The configured list is ordered by statue index, so panel order has to come from the sibling
  // positions.
  std::sort(visible.begin(), visible.end(), [](ExpoStatueButton* a, ExpoStatueButton* b) {
    return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
  });
  return visible;
}

void ExpoStatueButtons::Start() { StartCoroutine(ShowButtons()); }

engine::Routine ExpoStatueButtons::ShowButtons() {
  StatuesHelper::RemoveUnseenReadyStatue();
  for (auto& ref : _buttons)
    if (ExpoStatueButton* button = ref.Get()) button->gameObject().SetActive(false);
  const std::vector<int> ready = StatuesHelper::ReadyStatuesIndeces();
  int position = 0;
  // Walked backwards to put the newest first: ready statues 2 then 5 give button 5 position 0 and
  // button 2 position 1.
  for (auto index = ready.rbegin(); index != ready.rend(); ++index) {
    // A ready index without a configured button is skipped.
    if (*index < 0 || *index >= static_cast<int>(_buttons.size())) continue;
    ExpoStatueButton* button = _buttons[*index].Get();
    if (!button) continue;
    button->transform().SetSiblingIndex(position++);
    // Activation runs the button's OnEnable, which turns a used one straight off again, so being
    // ready does not mean being shown.
    button->gameObject().SetActive(true);
    button->ClickEvent.Subscribe(this, [this] { OnButtonClicked(); });
  }
  co_await engine::NextFrame{};
  // A row longer than the panel starts at its newest statue.
  if (auto* scroll = gameObject().GetComponent<engine::ScrollRect>()) scroll->SetNormalizedPosition({0.0f, 0.5f});
  const bool anyShown = !VisibleButtons().empty();
  // A hall whose ready statues all stand already has no button for the step to point at.
  if (Onboarding::LastCompletedStep() <= 4 && !ready.empty() && anyShown)
    if (Onboarding* onboarding = Onboarding::Instance()) onboarding->StartStep(OnboardingStepType::_5_IntroduceExpo);
  if (!anyShown) gameObject().SetActive(false);
}

void ExpoStatueButtons::OnButtonClicked() {
  // A clicked button is inactive before it raises its event, so the last click already finds the
  // row empty.
  if (VisibleButtons().empty()) StartCoroutine(FadeOut());
}

engine::Routine ExpoStatueButtons::FadeOut() {
  // The wait and the fade both use real time, so a paused or slowed game does not hold them up.
  co_await engine::WaitForSecondsRealtime{FadeDelay};
  if (engine::Image* view = _view.Get()) co_await engine::DOFade(*view, 0.0f, FadeDuration).SetUpdate(true).WaitForCompletion();
}

}  // namespace spire
