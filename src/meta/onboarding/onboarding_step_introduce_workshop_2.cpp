/*
 * Leads from a popup to the rock to the first tap, each stage subscribing to the event that starts
 * the next. The menu is blocked from Execute until that tap, which also completes the step. The
 * later praise runs as a coroutine on the manager and uses nothing of the step object, so it can
 * outlast it.
 */
#include "meta/onboarding/onboarding_step_introduce_workshop_2.h"

#include <string>

#include "meta/menu/info_popup.h"
#include "meta/onboarding/onboarding.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_knives.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_manager.h"
#include "services/localization/localization.h"

namespace spire {

namespace {

// A little praise once the knives have carved a while, unless the rock is gone by then.
engine::Routine GoodJobLater() {
  co_await engine::WaitForSecondsRealtime{OnboardingStep_IntroduceWorkshop_2::GoodJobDelay};
  Sculpture* rock = engine::FindObjectOfType<Sculpture>();
  if (rock && !rock->IsFinished())
    if (InfoPopup* popup = InfoPopup::Instance()) popup->Show(Localization::GetTranslation("Good job"), Localization::GetTranslation("InfoPopup.GoodJobMsg"));
}

}  // namespace

void OnboardingStep_IntroduceWorkshop_2::Execute() {
  _onboarding.BlockMenu();
  InfoPopup* popup = InfoPopup::Instance();
  // Without a popup no close event would come, so the hand is shown at once.
  if (!popup) {
    PointAtRock();
    return;
  }
  _popupClosed = popup->CloseEvent.Subscribe([this] {
    // Dropped at the first close, as the praise later uses the same popup and its closing must not
    // bring the hand back.
    _popupClosed = {};
    PointAtRock();
  });
  popup->Show(Localization::GetTranslation("InfoPopup.Congratz"), Localization::GetTranslation("InfoPopup.CreateSculpture"));
}

void OnboardingStep_IntroduceWorkshop_2::PointAtRock() {
  if (Sculpture* rock = engine::FindObjectOfType<Sculpture>()) _onboarding.ShowHand(rock->transform().position());
  if (SculptureKnives* knives = SculptureKnives::Instance())
    _tapped = knives->ControlStartedEvent.Subscribe([this] { OnFirstTap(); });
}

void OnboardingStep_IntroduceWorkshop_2::OnFirstTap() {
  _tapped = {};
  _onboarding.HideHand();
  _onboarding.UnblockMenu();
  _onboarding.StartCoroutine(GoodJobLater());
  Complete();
}

}  // namespace spire
