/*
 * Demangles a compiler type name and strips its leading namespaces, falling back to the raw name
 * when demangling fails.
 */
#include "foundation/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace spire {

std::string DemangledTypeName(const char* mangledName) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangledName;
  // Drop namespaces but keep template arguments whole.
  size_t depth = 0, cut = 0;
  // Only "::" outside angle brackets moves the cut: "spire::Box<spire::Item>" is cut at 7, giving
  // "Box<spire::Item>".
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace spire
