#pragma once
// Process memory housekeeping.

namespace engine {

class Memory {
 public:
  // Hands free heap pages back to the system. A level's worth of freed objects otherwise leaves holes
  // the next level does not quite fill, and a long run creeps upwards. Costs about 0.1 ms.
  static void ReturnFreePages();
};

}  // namespace engine
