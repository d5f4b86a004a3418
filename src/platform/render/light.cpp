#include "platform/render/light.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

}  // namespace engine
