#pragma once
// A routine wait that ends after `seconds` of game time or as soon as `condition` turns false:
//   co_await engine::Wait(std::make_shared<WaitForSecondsWithCondition>(2.0f, [this] { return _holding; }));
#include <functional>

#include "platform/scene/routine.h"
#include "platform/scene/time.h"

namespace spire {

class WaitForSecondsWithCondition : public engine::CustomYieldInstruction {
 public:
  WaitForSecondsWithCondition(float seconds, std::function<bool()> condition)
      : _condition(std::move(condition)), _creationTime(engine::Time::time), _delaySeconds(seconds) {}
  // The condition is not asked once the time has run out.
  bool keepWaiting() override { return engine::Time::time - _creationTime < _delaySeconds && _condition(); }

 private:
  std::function<bool()> _condition;
  float _creationTime;
  float _delaySeconds;
};

}  // namespace spire
