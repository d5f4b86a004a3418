#pragma once
// The knife budget drawn as a row of blocks, one per knife left, once few enough are left to draw.
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace spire {

class KnivesAdvancedCount : public engine::Component {
 public:
  // Knives left at which the background turns to the warning colour.
  static constexpr int WarningCount = 5;

  // Set by the interface builder before the display is used.
  struct Parts {
    std::vector<engine::GameObject*> blocks;  // one per knife, in order
    engine::Image* bg = nullptr;
    engine::Color red;
  };
  void Configure(const Parts& parts);

  int BlocksCount() const { return static_cast<int>(_blocks.size()); }
  // Shows the first `count` blocks; from WarningCount down the background stays red.
  void SetCount(int count);

 private:
  std::vector<engine::Ref<engine::GameObject>> _blocks;
  engine::Ref<engine::Image> _bg;
  engine::Color _red;
};

}  // namespace spire
