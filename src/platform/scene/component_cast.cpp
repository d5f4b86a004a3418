/*
 * Hands out dense class ids that stay fixed for the whole run.
 */
#include "platform/scene/component_cast.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

uint32_t ComponentCast::ClassId(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> ids;
  // The size is read before inserting: the first type gets 0, the second 1.
  auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size()));
  return it->second;
}

}  // namespace engine
