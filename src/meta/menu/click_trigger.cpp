/*
 * Each pointer event tests its action before the connection gate, so an event with no action set
 * never asks the gate whether play may go on.
 */
#include "meta/menu/click_trigger.h"

#include "services/connectivity/no_internet_manager.h"

namespace spire {

namespace {
void Forward(const std::function<void()>& action) {
  if (action && NoInternetManager::ShouldContinueGame()) action();
}
}  // namespace

void ClickTrigger::OnPointerDown(const engine::PointerEventData&) { Forward(onPointerDown); }
void ClickTrigger::OnPointerUp(const engine::PointerEventData&) { Forward(onPointerUp); }
void ClickTrigger::OnPointerClick(const engine::PointerEventData&) { Forward(onClick); }

}  // namespace spire
