#pragma once
// The unqualified name of a type, as log lines show it ("GameManager", not "spire::GameManager").
#include <string>
#include <typeinfo>

namespace spire {

std::string DemangledTypeName(const char* mangledName);

template <class T>
std::string TypeName() {
  return DemangledTypeName(typeid(T).name());
}

}  // namespace spire
