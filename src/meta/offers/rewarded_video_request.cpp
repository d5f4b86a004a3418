/*
 * Forwards the request to the ads manager, wrapping the callback in a check that the owner is
 * still alive.
 */
#include "meta/offers/rewarded_video_request.h"

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "services/ads/ads_manager.h"

namespace spire {

void ShowRewardedVideoFor(engine::Component* owner, const std::string& placement, std::function<void(bool)> onResult) {
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  // Without an ads manager the callback runs with false before this function returns.
  if (!ads) {
    onResult(false);
    return;
  }
  engine::Ref<engine::Component> alive = owner;
  ads->ShowRewardedVideo(
      [alive, onResult = std::move(onResult)](bool success) {
        if (alive) onResult(success);
      },
      placement);
}

}  // namespace spire
