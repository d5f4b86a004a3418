/*
 * Hands out slot-and-generation ids, reusing the most recently freed slot first.
 */
#include "platform/scene/object.h"

namespace engine {

Object::Object() {
  if (_slots.empty()) _slots.emplace_back();  // slot 0
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _id = {index, _slots[index].generation};
}

Object::~Object() {
  Slot& slot = _slots[_id.index];
  // Ids still held for this object stop matching before the slot is reused.
  ++slot.generation;
  _freeSlots.push_back(_id.index);
}

}  // namespace engine
