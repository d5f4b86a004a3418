#pragma once
// The workshop's counter of rocks waiting to be carved.
#include "foundation/singleton.h"
#include "platform/scene/object.h"

namespace engine {
class Text;
}

namespace spire {

class WorkshopStonesCount : public Singleton<WorkshopStonesCount> {
 public:
  engine::Ref<engine::Text> text;

  void Start() override;
  void UpdateCount();
};

}  // namespace spire
