/*
 * Turns on/off requests into open and close calls, using a remembered state for the strip and a
 * hold count for the mini-video.
 */
#include "port/ads/rodiz_ht_panel.h"

#include <algorithm>

#include "platform/sdk/porting_sdk.h"

namespace spire {

void RodizHTPanel::SetRodiz(bool state, YUANSTYPE) {
  if (state == _rodizState) return;
  _rodizState = state;
  if (state)
    engine::PortingSdk::OpenAd(NativePosition);
  else
    engine::PortingSdk::CloseAd(NativePosition);
}

void RodizHTPanel::SetHTState(bool state) {
  if (state)
    _htNumber = std::max(_htNumber - 1, 0);
  else
    ++_htNumber;
  // From the initial 1, two false calls make 3, so three true calls are needed before it shows.
  SetHT(_htNumber == 0);
}

void RodizHTPanel::SetHT(bool show) {
  if (!show) {
    engine::PortingSdk::CloseAd(MiniVideoPosition);
    return;
  }
  if (engine::PortingSdk::IsAdReady(MiniVideoPosition)) engine::PortingSdk::OpenAd(MiniVideoPosition);
}

}  // namespace spire
