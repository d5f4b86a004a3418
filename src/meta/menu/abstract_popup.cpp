/*
 * The shown flag flips before the hook, the event and the callback run, so each of them can
 * already rely on it.
 */
#include "meta/menu/abstract_popup.h"

namespace spire {

void AbstractPopup::Show() {
  if (IsShown()) return;
  _isShown = true;
  OnShow();
  PopupShownEvent.Invoke();
  if (_popupShownCallback) _popupShownCallback();
}

void AbstractPopup::Hide() {
  if (!IsShown()) return;
  _isShown = false;
  OnHide();
  PopupHiddenEvent.Invoke();
  if (_popupHiddenCallback) _popupHiddenCallback();
}

}  // namespace spire
