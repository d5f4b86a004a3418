#pragma once
// Developer keys, alive across scene loads: L forces the next language of the table (after the last, the
// device's own again), O toggles the longest-text mode; both re-translate every text at once.
#include "platform/scene/component.h"

namespace spire {

class LocalizationDebugger : public engine::Component {
 public:
  static LocalizationDebugger* EnsureExists();
  void Update() override;

 private:
  int _forcedIndex = -1;  // into the table's codes; -1: the device's language
};

}  // namespace spire
