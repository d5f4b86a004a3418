#pragma once
// The flying gift's popup: a gift of coins or of the next rock, claimed with the rewarded video
// "FlyerGiftRV" or declined. Only in cohort NewRVsAndFlyingGift.
#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class GiftPopup : public Singleton<GiftPopup> {
 public:
  static constexpr const char* Placement = "FlyerGiftRV";
  enum class GiftType { NotSpecified = 0, Rock = 1, Coins = 2 };

  struct Parts {
    engine::Button* claimButton = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* bg = nullptr;
    engine::Text* giftCoinText = nullptr;
    engine::GameObject* giftCoin = nullptr;
    engine::GameObject* giftRock = nullptr;
    int coinsCount = 100;
  };
  void Configure(const Parts& parts);

  engine::Event<> CloseEvent;
  engine::Event<int> RockClaimedEvent;  // the claimed rock's statue index, for the workshop to carve it

  // True when the gift must be coins: every statue's rock has already been handed out.
  static bool HasCorrectRockToOffer();

  void Show();
  void ShowGift();
  void ClaimGift();
  void Close();
  GiftType CurrentGift() const { return currentGift; }
  int CoinsCount() const { return coinsCount; }

  void Start() override;

 protected:
  void OnDestroySpecific() override;

 private:
  void OnClaimClicked();

  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::Text> giftCoinText;
  engine::Ref<engine::GameObject> giftCoin;
  engine::Ref<engine::GameObject> giftRock;
  int coinsCount = 100;
  GiftType currentGift = GiftType::NotSpecified;
  engine::Subscription _claim;
  engine::Subscription _noThanks;
};

}  // namespace spire
