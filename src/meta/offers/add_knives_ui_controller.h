#pragma once
// The race screen's free-knives offer: from level 3 on, before the race starts, a rewarded video
// "AddInitialKnives" buys a head start of knives. Only in the new rewarded-video cohorts.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class GameManager;
class LevelManager;
class PurchaseByRVButton;

class AddKnivesUIController : public engine::Component {
 public:
  static constexpr const char* Placement = "AddInitialKnives";

  void Configure(PurchaseByRVButton* purchaseByRv);

  engine::Event<> RvWatchedEvent;

  void SetEnabled(bool enabled);
  // Shows the offer when the loaded level is a race of level number 3 or more.
  void TryShowButton();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  engine::Ref<PurchaseByRVButton> purchaseByRv;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<GameManager> gameManager;
  bool isInAB = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace spire
