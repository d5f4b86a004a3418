/*
 * Holds the skin models and tracks which one is worn. Awake takes the stored selection and
 * subscribes for later ones, and the getters hand out pointers into skinInfos, so changing that
 * vector would invalidate them.
 */
#include "meta/knives/knife_skin_infos_provider.h"

#include "meta/knives/kept_across_loads.h"
#include "meta/knives/knife_skin_selection_manager.h"

namespace spire {

void KnifeSkinInfosProvider::Awake() {
  Singleton::Awake();
  if (!KeepFirstAcrossLoads(*this)) return;
  KnifeSkinSelectionManager* selection = KnifeSkinSelectionManager::EnsureExists();
  _knifeSkinSelectionManager = selection;
  // The event carries no index, so the handler asks the manager for the current one.
  _skinSelected = selection->SkinSelectedEvent.Subscribe([this] {
    if (KnifeSkinSelectionManager* manager = _knifeSkinSelectionManager.Get()) SetSkin(manager->SelectedSkinIndex());
  });
  SetSkin(selection->SelectedSkinIndex());
}

void KnifeSkinInfosProvider::SetSkin(int index) {
  // With 5 models, index 7 or −1 becomes 0. An empty list also gives 0, which the getters guard
  // against.
  _selectedSkinInfo = index >= 0 && index < static_cast<int>(skinInfos.size()) ? index : 0;
}

const KnifeSkinInfo* KnifeSkinInfosProvider::SelectedSkinInfo() const {
  return skinInfos.empty() ? nullptr : &skinInfos[_selectedSkinInfo];
}

const KnifeSkinInfo* KnifeSkinInfosProvider::DefaultSkinInfo() const {
  return skinInfos.empty() ? nullptr : &skinInfos.front();
}

}  // namespace spire
