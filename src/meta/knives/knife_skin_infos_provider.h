#pragma once
// The skin models by skin id and the one the player's knives wear, kept across scene loads; follows the
// selection manager's SkinSelectedEvent. A second copy destroys itself.
#include <vector>

#include "foundation/singleton.h"
#include "meta/knives/knife_skin_info.h"
#include "platform/scene/event.h"

namespace spire {

class KnifeSkinSelectionManager;

class KnifeSkinInfosProvider : public Singleton<KnifeSkinInfosProvider> {
 public:
  // Set before the object wakes (index = skin id).
  std::vector<KnifeSkinInfo> skinInfos;

  // None until the object has woken with at least one skin.
  const KnifeSkinInfo* SelectedSkinInfo() const;
  const KnifeSkinInfo* DefaultSkinInfo() const;
  // The model the player's knives wear; an id without a model (an edited store) wears the default.
  void SetSkin(int index);

  void Awake() override;

 private:
  engine::Ref<KnifeSkinSelectionManager> _knifeSkinSelectionManager;
  int _selectedSkinInfo = 0;
  engine::Subscription _skinSelected;
};

}  // namespace spire
