#include "meta/offers/extra_rock_creator.h"

#include "meta/offers/extra_rock_by_rv_ui_controller.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "meta/workshop/statues_helper.h"

namespace spire {

void ExtraRockCreator::Configure(ExtraRockByRVUIController* offer) { extraRockByRvUiController = offer; }

void ExtraRockCreator::Start() {
  if (!NewRVABHelper::IsInAB()) return;
  if (ExtraRockByRVUIController* offer = extraRockByRvUiController.Get())
    _watched = offer->RVWatchedEvent.Subscribe([this] { OnRVWatched(); });
}

void ExtraRockCreator::OnDestroy() { _watched.Unsubscribe(); }

// The workshop's own rock, statue, knives and stone counter follow the rock through RockAddedEvent.
void ExtraRockCreator::OnRVWatched() { RockAddedEvent.Invoke(StatuesHelper::SetNextRowSculpture()); }

}  // namespace spire
