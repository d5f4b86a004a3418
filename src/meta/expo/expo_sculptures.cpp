/*
 * Awake forwards the purchase event of each place to the manager's own, so listeners need only one
 * subscription. Lookups and counts walk the same list of checked references and skip places that
 * no longer exist. The entry and exit reports each depend on a stored key whose presence alone
 * matters.
 */
#include "meta/expo/expo_sculptures.h"

#include "meta/expo/sculpture_holder_view_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "services/analytics/analytics_manager.h"
#include "templates/statue_models.h"

namespace spire {

using engine::PlayerPrefs;

void ExpoSculptures::SetSculptureHolders(const std::vector<SculptureHolderViewController*>& holders) {
  _sculptureHolders.assign(holders.begin(), holders.end());
}

void ExpoSculptures::Awake() {
  Singleton::Awake();
  for (auto& ref : _sculptureHolders)
    if (SculptureHolderViewController* holder = ref.Get()) holder->PurchaseEvent.Subscribe(this, [this] { PurchaseEvent.Invoke(); });
}

void ExpoSculptures::Start() {
  if (PlayerPrefs::HasKey(ExpoEnteredKey)) return;
  // The key is saved before the report goes out, so a later visit with the same stored data does
  // not report again.
  PlayerPrefs::SetInt(ExpoEnteredKey, 1);
  PlayerPrefs::Save();
  KelvaraGames::AnalyticsManager::EnsureExists()->OnFirstTimeExpoEnter();
}

void ExpoSculptures::OnDestroySpecific() {
  // Same rule as for the entry, with its own key, so the two reports do not affect each other.
  if (PlayerPrefs::HasKey(ExpoLeftKey)) return;
  PlayerPrefs::SetInt(ExpoLeftKey, 1);
  PlayerPrefs::Save();
  KelvaraGames::AnalyticsManager::EnsureExists()->OnFirstTimeExpoExit();
}

SculptureHolderViewController* ExpoSculptures::GetHolderById(int id) const {
  // The first place with this id wins; an unknown id gives null.
  for (auto& ref : _sculptureHolders)
    if (SculptureHolderViewController* holder = ref.Get(); holder && holder->HolderId() == id) return holder;
  return nullptr;
}

int ExpoSculptures::GetUnlockedHoldersCount() const {
  int count = 0;
  for (auto& ref : _sculptureHolders) {
    SculptureHolderViewController* holder = ref.Get();
    if (!holder) continue;
    const SculptureHolderState state = holder->State();
    // A place stays counted when its state goes from Purchased to WithStatue.
    if (state == SculptureHolderState::Purchased || state == SculptureHolderState::WithStatue) ++count;
  }
  return count;
}

engine::GameObject* ExpoSculptures::GetByIndex(int index, engine::Transform* parent) const {
  engine::GameObject* model = StatueModels::Build(index, parent);
  if (!model) return nullptr;
  // Statues fill a cube of the rock's edge centred on their origin: lift them onto the plinth's top.
  const float scale = StatueHeight / StatueModels::RockEdge;
  model->transform().SetLocalScale({scale, scale, scale});
  // With the edge scaled to 1.9, the model reaches 0.95 below its origin, so lifting it by 0.95
  // puts its underside at the parent's height 0.
  model->transform().SetLocalPosition({0.0f, StatueHeight * 0.5f, 0.0f});
  return model;
}

}  // namespace spire
