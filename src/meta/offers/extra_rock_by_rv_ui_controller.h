#pragma once
// The workshop's offer while no rock is left: the next rock for the rewarded video "ExtraRock".
// Only in the new rewarded-video cohorts.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Text;
}

namespace spire {

class PurchaseByRVButton;

class ExtraRockByRVUIController : public engine::Component {
 public:
  static constexpr const char* Placement = "ExtraRock";
  static constexpr const char* NoRockText = "Win tournament  to unlock next sculpture\n OR";

  void Configure(engine::Text* noRockText, PurchaseByRVButton* purchaseByRv);

  engine::Event<> RVWatchedEvent;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  engine::Ref<engine::Text> noRockText;
  engine::Ref<PurchaseByRVButton> purchaseByRv;
  engine::Subscription _click;
};

}  // namespace spire
