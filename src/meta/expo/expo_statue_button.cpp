/*
 * A click looks for a bought place without a statue, puts this button's statue there and stores
 * the statue index as used. The stored flag, not the button object, is the lasting record: the
 * static queries read it and OnEnable hides the button by it. ClickEvent comes last, when the flag
 * is saved and the button is already hidden.
 */
#include "meta/expo/expo_statue_button.h"

#include <string>

#include "meta/expo/expo_sculptures.h"
#include "meta/expo/sculpture_holder_view_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "race/feedback/wrong_action_message.h"
#include "services/analytics/analytics_manager.h"
#include "services/connectivity/no_internet_manager.h"
#include "templates/statue_models.h"

namespace spire {

using engine::PlayerPrefs;

void ExpoStatueButton::Configure(int sculptureSettingsIndex, engine::GameObject* arrow) {
  _sculptureSettingsIndex = sculptureSettingsIndex;
  _arrow = arrow;
}

// The key's presence counts, whatever its value.
bool ExpoStatueButton::IsButtonUsed(int index) { return PlayerPrefs::HasKey(UsedKeyPrefix + std::to_string(index)); }

int ExpoStatueButton::UsedButtonsCount() {
  int count = 0;
  for (int index = 0; index < StatueModels::Count; ++index)
    if (IsButtonUsed(index)) ++count;
  return count;
}

void ExpoStatueButton::OnEnable() {
  // Runs on each activation, so code that shows all ready statues' buttons need not filter out the
  // placed ones.
  if (IsButtonUsed(_sculptureSettingsIndex)) gameObject().SetActive(false);
}

void ExpoStatueButton::OnClick() {
  if (!NoInternetManager::ShouldContinueGame()) return;
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  SculptureHolderViewController* freePlace = nullptr;
  if (sculptures)
    for (auto& ref : sculptures->SculptureHolders())
      if (SculptureHolderViewController* holder = ref.Get(); holder && holder->State() == SculptureHolderState::Purchased) {
        // The first free place in list order is taken.
        freePlace = holder;
        break;
      }
  // Nothing has been stored yet, so the button stays and can be pressed again once a place is
  // bought.
  if (!freePlace) {
    if (WrongActionMessage* message = WrongActionMessage::Instance()) message->ShowNoSpace();
    return;
  }
  freePlace->ShowStatue(_sculptureSettingsIndex);
  PlayerPrefs::SetInt(UsedKeyPrefix + std::to_string(_sculptureSettingsIndex), 1);
  PlayerPrefs::Save();
  gameObject().SetActive(false);
  // The flag is written above, so the used count includes this statue. A free place was found, so
  // sculptures cannot be null here.
  KelvaraGames::AnalyticsManager::EnsureExists()->SendExpoData(sculptures->GetUnlockedHoldersCount(), UsedButtonsCount());
  ClickEvent.Invoke();
}

void ExpoStatueButton::ShowArrow() {
  if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(true);
}

void ExpoStatueButton::HideArrow() {
  if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(false);
}

}  // namespace spire
