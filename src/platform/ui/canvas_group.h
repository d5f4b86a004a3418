#pragma once
// Fades a subtree and switches its interactivity and touch blocking; nested groups multiply alpha and
// AND the two flags.
#include "platform/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // start fresh here instead of combining with the groups above

  CanvasGroup() { ++_count; }
  ~CanvasGroup() override { --_count; }
  // How many groups exist at all; while there are none, the walks that look for them are skipped.
  static int count() { return _count; }

 private:
  static inline int _count = 0;
};

}  // namespace engine
