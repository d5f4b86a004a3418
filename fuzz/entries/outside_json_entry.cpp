#include <cmath>

#include "entries/fuzz_input.h"
#include "platform/core/outside_text.h"

namespace spire::fuzz {

namespace {
// Depth of containers and finiteness of numbers, which the parser promises to bound.
bool Bounded(const nlohmann::json& value, size_t depth) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (!value.is_structured()) return true;
  if (depth >= engine::kMaxJsonDepth) return false;
  for (const auto& child : value)
    if (!Bounded(child, depth + 1)) return false;
  return true;
}
}  // namespace

void FuzzOutsideJson(Bytes data) {
  engine::JsonError error;
  auto document = engine::ParseOutsideJson(AsText(data), &error);
  if (!document) {
    RequireOneLineReason(error.Describe());
    return;
  }
  Require(Bounded(*document, 0), "a document read is no deeper than the bound and holds finite numbers");
  // What was read can be written again (traces and reports quote it) and reads back the same.
  engine::JsonError again;
  auto reread = engine::ParseOutsideJson(document->dump(), &again);
  Require(reread && *reread == *document, "a document read writes out and reads back unchanged");
}

}  // namespace spire::fuzz
