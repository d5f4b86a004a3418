#pragma once
// Picks which of the two scenery sets the race uses: the new one with cohort Zoning, else the old one.
#include "foundation/singleton.h"
#include "platform/scene/object.h"

namespace spire {

class EnvironmentSwitchVariant;

class EnvironmentSwitch : public Singleton<EnvironmentSwitch> {
 public:
  void Configure(EnvironmentSwitchVariant* newVariant, EnvironmentSwitchVariant* oldVariant);
  // The variant in use; none when the scene has none.
  EnvironmentSwitchVariant* Current() const;

 private:
  engine::Ref<EnvironmentSwitchVariant> _newVariant;
  engine::Ref<EnvironmentSwitchVariant> _oldVariant;
};

}  // namespace spire
