#pragma once
// Pays the extra-rock offer: the next statue's rock joins the raw rocks. Only in the new rewarded-video
// cohorts.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class ExtraRockByRVUIController;

class ExtraRockCreator : public engine::Component {
 public:
  void Configure(ExtraRockByRVUIController* offer);

  engine::Event<int> RockAddedEvent;  // the new rock's statue index, for the workshop to carve it

  void OnRVWatched();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<ExtraRockByRVUIController> extraRockByRvUiController;
  engine::Subscription _watched;
};

}  // namespace spire
