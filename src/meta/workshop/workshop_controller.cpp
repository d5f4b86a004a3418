/*
 * Runs the workshop from entry to exhibition. Start builds the first raw rock and its statue, and
 * the rock's finish brings up the ready popup after a delay. From there StartNextStatue replaces
 * both with the next raw pair, or OnMoveToExpoClick leads to the exhibition, with an interstitial
 * first for players outside the LowerAdFrequency cohort. CreateSculpture has to run before
 * CreateStatue, because the statue is made under the rock.
 */
#include "meta/workshop/workshop_controller.h"

#include "foundation/ab_testing.h"
#include "meta/menu/abstract_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/onboarding/onboarding.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/sculpture_serializer.h"
#include "meta/workshop/statue.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/hud/level_progress_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace spire {

using engine::PlayerPrefs;

namespace {
constexpr float ExpoLoadDelay = 0.1f;  // real seconds after the popup hides
}

bool WorkshopController::IsReady() { return SculptureSerializer::IsSculptureReady(); }

bool WorkshopController::IsReadyPopupUsed() { return PlayerPrefs::HasKey(IsReadyPopupUsedKey); }

void WorkshopController::Awake() {
  Singleton::Awake();
  StatuesHelper::RemoveUnseenRawSculpture();
}

// The rock is made once every part of the scene has woken and listens.
void WorkshopController::Start() {
  CheckAndCreateSculpture();
  // Until a step after the first is recorded as completed, each entry starts the introduction
  // again.
  if (Onboarding::LastCompletedStep() <= static_cast<int>(OnboardingStepType::_1_IntroduceWorkshopMenuButton))
    if (Onboarding* onboarding = Onboarding::Instance()) onboarding->StartStep(OnboardingStepType::_2_IntroduceWorkshop);
  if (!PlayerPrefs::HasKey(IsWorkshopEnteredKey)) {
    PlayerPrefs::SetInt(IsWorkshopEnteredKey, 1);
    PlayerPrefs::Save();
    KelvaraGames::AnalyticsManager::EnsureExists()->OnFirstTimeWorkshopEnter();
  }
}

void WorkshopController::OnDestroySpecific() {
  // The key is stored once, so later exits return here and only the first is reported.
  if (PlayerPrefs::HasKey(IsWorkshopLeftKey)) return;
  PlayerPrefs::SetInt(IsWorkshopLeftKey, 1);
  PlayerPrefs::Save();
  KelvaraGames::AnalyticsManager::EnsureExists()->OnFirstTimeWorkshopExit();
}

void WorkshopController::CheckAndCreateSculpture() {
  const bool rawRockExists = !StatuesHelper::RawSculpturesIndeces().empty();
  if (rawRockExists) {
    CreateSculpture();
    CreateStatue();
  }
  // Raised after both objects are made, so listeners can reach them through CurrentSculpture and
  // CurrentStatue. With no raw rock it is still raised, with false.
  SculptureCreationAttemptedEvent.Invoke(rawRockExists);
}

void WorkshopController::CreateSculpture() {
  if (!sculptureTemplate) return;
  _sculpture = sculptureTemplate(&transform());
  // The event belongs to the rock, so each new rock needs its own subscription to bring up the
  // popup.
  if (Sculpture* rock = _sculpture.Get())
    rock->FinishedEvent.Subscribe(this, [this] { StartCoroutine(ShowReadyPopupLater()); });
  // Empties the bar at once, so a new rock does not start from the last one's progress.
  SetProgress(0.0f, false);
}

void WorkshopController::CreateStatue() {
  Sculpture* rock = _sculpture.Get();
  const std::vector<int> raw = StatuesHelper::RawSculpturesIndeces();
  if (!rock || raw.empty() || !statueTemplate) return;
  // The front of the list is the index added first, so rocks are carved in the order they were
  // added.
  _statue = statueTemplate(raw.front(), &rock->transform());
}

void WorkshopController::StartNextStatue() {
  // Tested before anything is destroyed: with no rock waiting, the finished statue stays in place.
  if (StatuesHelper::RawSculpturesIndeces().empty()) return;
  // The old objects go first, while the refs still point to them; the create calls below overwrite
  // both refs.
  if (Statue* statue = _statue.Get()) engine::GameObject::Destroy(&statue->gameObject());
  if (Sculpture* rock = _sculpture.Get()) engine::GameObject::Destroy(&rock->gameObject());
  if (AbstractPopup* popup = readyPopup.Get()) popup->Hide();
  CreateSculpture();
  CreateStatue();
  SculptureCreationAttemptedEvent.Invoke(true);
  if (SculptureKnives* knives = SculptureKnives::Instance()) knives->CreateKnives();
}

void WorkshopController::SetProgress(float progress, bool animate) {
  if (LevelProgressController* bar = sculptureProgress.Get()) bar->SetProgress(progress, animate);
}

engine::Routine WorkshopController::ShowReadyPopupLater() {
  co_await engine::WaitForSecondsRealtime{ReadyPopupDelay};
  ShowReadyPopup();
}

void WorkshopController::ShowReadyPopup() {
  if (AbstractPopup* popup = readyPopup.Get()) popup->Show();
}

void WorkshopController::OnMoveToExpoClick() {
  PlayerPrefs::SetInt(IsReadyPopupUsedKey, 1);
  PlayerPrefs::Save();
  if (ABTesting::HasCohorts(ABCohort::LowerAdFrequency)) {
    MoveToExpo();
    return;
  }
  // The callback may run after the workshop is destroyed. The Ref then gives null and the move is
  // dropped, where a captured this would dangle.
  const engine::Ref<WorkshopController> self = this;
  KelvaraGames::AdsManager::EnsureExists()->ShowInterstitial([self] {
    if (WorkshopController* workshop = self.Get()) workshop->MoveToExpo();
  });
}

// Hides the popup right away and leaves the scene change to LoadExpoLater. While onboarding has
// completed step 3 or less, no scene is loaded and the player stays in the workshop.
void WorkshopController::MoveToExpo() {
  if (AbstractPopup* popup = readyPopup.Get()) popup->Hide();
  StartCoroutine(LoadExpoLater());
}

engine::Routine WorkshopController::LoadExpoLater() {
  co_await engine::WaitForSecondsRealtime{ExpoLoadDelay};
  // Before the exhibition is introduced, onboarding leads the player on from the menu.
  if (Onboarding::LastCompletedStep() > static_cast<int>(OnboardingStepType::_3_IntroduceReadyWorkshopMenuButton))
    MenuBtnViewController::LoadSceneInternal(ExpoSceneBuildIndex);
}

}  // namespace spire
