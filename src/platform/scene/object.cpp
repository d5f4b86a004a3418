#include "platform/scene/object.h"

namespace engine {

namespace {
struct Slot {
  uint32_t generation = 1;
  bool live = false;
};
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].live = true;
  _id = {index, slots[index].generation};
}

Object::~Object() {
  auto& slot = Slots()[_id.index];
  slot.live = false;
  ++slot.generation;
  FreeSlots().push_back(_id.index);
}

bool Object::IsAlive(ObjectId id) {
  const auto& slots = Slots();
  return id.generation != 0 && id.index < slots.size() && slots[id.index].live &&
         slots[id.index].generation == id.generation;
}

}  // namespace engine
