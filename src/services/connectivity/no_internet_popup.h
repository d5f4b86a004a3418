#pragma once
// The screen that says there is no connection: showing and hiding only turn its object on and off.
#include "meta/menu/abstract_popup.h"

namespace spire {

class NoInternetPopup : public AbstractPopup {
 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace spire
