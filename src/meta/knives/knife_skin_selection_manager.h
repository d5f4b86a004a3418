#pragma once
// The selected and the bought knife skins, kept across scene loads: "SelectedSkin" and "PurchasedSkins"
// (a Base64 integer list in buying order). A second copy destroys itself.
#include <vector>

#include "foundation/singleton.h"
#include "platform/scene/event.h"

namespace spire {

class KnifeSkinSelectionManager : public Singleton<KnifeSkinSelectionManager> {
 public:
  static constexpr const char* SelectedSkinKey = "SelectedSkin";
  static constexpr const char* PurchasedSkinsKey = "PurchasedSkins";

  // The live manager, created (and kept across loads) when there is none.
  static KnifeSkinSelectionManager* EnsureExists();

  engine::Event<> SkinSelectedEvent;

  int SelectedSkinIndex();
  // Stores the choice and raises SkinSelectedEvent; the cards only offer bought, unlocked skins.
  void SelectSkin(int index);
  void PurchaseSkin(int index);
  bool IsSkinPurchased(int index) const;
  const std::vector<int>& PurchasedSkins() const { return _purchasedSkins; }

  void Awake() override;

 private:
  int _selectedSkinIndex = -1;
  std::vector<int> _purchasedSkins;
};

}  // namespace spire
