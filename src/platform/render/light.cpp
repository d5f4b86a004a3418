/*
 * Lights join a shared list in OnEnable and leave it in OnDisable; main() picks the front entry of
 * that list.
 */
#include "platform/render/light.h"

#include "platform/scene/enabled_instances.h"

namespace engine {

Light* Light::main() {
  const std::vector<Light*>& lights = EnabledInstances<Light>::All();
  return lights.empty() ? nullptr : lights.front();
}
void Light::OnEnable() { EnabledInstances<Light>::Add(this); }
void Light::OnDisable() { EnabledInstances<Light>::Remove(this); }

}  // namespace engine
