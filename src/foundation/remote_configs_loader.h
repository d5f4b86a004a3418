#pragma once
// Builds the A/B cohort mask from the publisher SDK's remote record at boot; one per process, kept across
// scene loads (a later loader destroys its own object).
#include <cstdint>
#include <vector>

#include "foundation/ab_test_remote_config.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class RemoteConfigsLoader : public engine::Component {
 public:
  // The live loader, or null.
  static RemoteConfigsLoader* Instance() { return _instance.Get(); }
  // The record in use (process-wide; a default record until InitializeABTest).
  static inline spire::ABTestRemoteConfig ABTestRemoteConfig;

  // Fills the mask: from `_DebugRemoteConfig` when `useLocalDebug`, else from the SDK's record.
  void InitializeABTest();
  // The mask made of a record's boolean fields named like cohorts, logging each field (see the .cpp).
  static int32_t ParseAndSetABTests(const std::vector<RemoteConfigField>& fields);

  // Scene settings.
  bool useLocalDebug = false;
  spire::ABTestRemoteConfig _DebugRemoteConfig;

  void Awake() override;

 private:
  static inline engine::Ref<RemoteConfigsLoader> _instance;
};

}  // namespace spire
