#pragma once
// A routine wait polled once per frame that ends at the first poll after one that saw its flag set.
#include <functional>

#include "platform/scene/routine.h"

namespace spire {

class WaitForFlag : public engine::CustomYieldInstruction {
 public:
  explicit WaitForFlag(std::function<bool()> flag) : _flag(std::move(flag)) {}
  bool keepWaiting() override {
    if (_seen) return false;
    _seen = _flag();
    return true;
  }

 private:
  std::function<bool()> _flag;
  bool _seen = false;
};

}  // namespace spire
