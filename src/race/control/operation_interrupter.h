#pragma once
// Token of one running throw loop: a restarted loop takes a new token, so an old one ends on its own.
#include <memory>

namespace spire {

class OperationInterrupter {
 public:
  // A fresh, uninterrupted token.
  static std::shared_ptr<OperationInterrupter> New() { return std::make_shared<OperationInterrupter>(); }
  bool IsInterrupted() const { return _isInterrupted; }
  void Interrupt() { _isInterrupted = true; }

 private:
  bool _isInterrupted = false;
};

}  // namespace spire
