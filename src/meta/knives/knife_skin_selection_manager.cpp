/*
 * Keeps the skin choice and purchases in memory and mirrors each change to PlayerPrefs. Purchases
 * load in Awake, the choice on first request.
 */
#include "meta/knives/knife_skin_selection_manager.h"

#include <algorithm>

#include "meta/knives/kept_across_loads.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

KnifeSkinSelectionManager* KnifeSkinSelectionManager::EnsureExists() {
  if (KnifeSkinSelectionManager* live = Instance()) return live;
  return engine::GameObject::Create("KnifeSkinSelectionManager")->AddComponent<KnifeSkinSelectionManager>();
}

void KnifeSkinSelectionManager::Awake() {
  Singleton::Awake();
  if (!KeepFirstAcrossLoads(*this)) return;
  // With nothing stored, skin 0 counts as bought.
  _purchasedSkins = PlayerPrefs::GetIntArray(PurchasedSkinsKey, {0});
}

int KnifeSkinSelectionManager::SelectedSkinIndex() {
  // −1 means not read yet.
  if (_selectedSkinIndex == -1) _selectedSkinIndex = PlayerPrefs::GetInt(SelectedSkinKey, 0);
  return _selectedSkinIndex;
}

// The index is updated and saved before the event, because listeners read it back through
// SelectedSkinIndex. Nothing here checks that the skin was bought.
void KnifeSkinSelectionManager::SelectSkin(int index) {
  _selectedSkinIndex = index;
  PlayerPrefs::SetInt(SelectedSkinKey, index);
  PlayerPrefs::Save();
  SkinSelectedEvent.Invoke();
}

void KnifeSkinSelectionManager::PurchaseSkin(int index) {
  _purchasedSkins.push_back(index);
  PlayerPrefs::SetIntArray(PurchasedSkinsKey, _purchasedSkins);
  PlayerPrefs::Save();
}

bool KnifeSkinSelectionManager::IsSkinPurchased(int index) const {
  return std::ranges::find(_purchasedSkins, index) != _purchasedSkins.end();
}

}  // namespace spire
