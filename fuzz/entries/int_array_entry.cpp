#include <cstring>
#include <vector>

#include "entries/fuzz_input.h"
#include "platform/prefs/int_array_codec.h"

namespace spire::fuzz {

void FuzzIntArrayCodec(Bytes data) {
  // As stored text: whatever decodes encodes to a text that decodes to the same list.
  if (auto values = engine::DecodeIntArray(AsText(data))) {
    auto again = engine::DecodeIntArray(engine::EncodeIntArray(*values));
    Require(again && *again == *values, "a decoded list encodes and decodes unchanged");
  }
  // As the list to store: every list survives encoding.
  std::vector<int> list(data.size() / sizeof(int));
  if (!list.empty()) std::memcpy(list.data(), data.data(), list.size() * sizeof(int));
  auto decoded = engine::DecodeIntArray(engine::EncodeIntArray(list));
  Require(decoded && *decoded == list, "every list encodes and decodes unchanged");
}

}  // namespace spire::fuzz
