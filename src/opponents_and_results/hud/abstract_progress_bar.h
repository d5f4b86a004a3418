#pragma once
// The interface every progress-bar widget offers: a 0..1 value set animated or at once, and show and
// hide with a short pop animation.
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace spire {

class AbstractProgressBar : public engine::Component {
 public:
  virtual void SetValue(float value) = 0;             // animated
  virtual void SetValueImmediately(float value) = 0;
  virtual float GetValue() const = 0;
  virtual engine::Tween Show() = 0;                   // the pop-in animation, if any
  virtual engine::Tween Hide(bool withoutAnimation) = 0;
  virtual void Reset() = 0;                           // value 0 at once
};

}  // namespace spire
