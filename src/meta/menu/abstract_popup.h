#pragma once
// Base of the meta screens' popups: Show and Hide run once per change of state, call the subclass's
// OnShow/OnHide and then tell listeners (events, and one callback each that a caller can set).
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace spire {

class AbstractPopup : public engine::Component {
 public:
  engine::Event<> PopupShownEvent;
  engine::Event<> PopupHiddenEvent;

  virtual bool IsShown() const { return _isShown; }
  void Show();
  void Hide();
  void SetPopupShownCallback(std::function<void()> callback) { _popupShownCallback = std::move(callback); }
  void SetPopupHiddenCallback(std::function<void()> callback) { _popupHiddenCallback = std::move(callback); }

 protected:
  virtual void OnShow() {}
  virtual void OnHide() {}

 private:
  bool _isShown = false;
  std::function<void()> _popupShownCallback;
  std::function<void()> _popupHiddenCallback;
};

}  // namespace spire
