/*
 * Turns a configuration record into the cohort bit mask that ABTesting starts with. Awake settles
 * which loader survives, and a separate InitializeABTest call picks the record, parses its fields
 * and hands over the mask. The record is static, so it outlives the loader.
 */
#include "foundation/remote_configs_loader.h"

#include "foundation/ab_testing.h"
#include "platform/core/debug.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/publisher_sdk.h"

namespace spire {

void RemoteConfigsLoader::Awake() {
  // A duplicate leaves before it can replace the registered instance.
  if (RemoteConfigsLoader* first = _instance.Get(); first && first != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void RemoteConfigsLoader::InitializeABTest() {
  if (useLocalDebug) {
    ABTestRemoteConfig = _DebugRemoteConfig;
  } else {
    // Stays a default record when the SDK has no item, so start-up goes on without remote data.
    spire::ABTestRemoteConfig record;
    if (auto item = engine::PublisherSdk::GetRemoteConfigItem("ABTestRemoteConfig")) {
      std::string error;
      record = spire::ABTestRemoteConfig::FromJson(*item, &error);
      if (!error.empty()) engine::Debug::LogError("Bad remote config record: " + error);
    }
    ABTestRemoteConfig = record;
    _DebugRemoteConfig = record;
  }
  int32_t mask = ParseAndSetABTests(ABTestRemoteConfig.Fields());
  engine::Debug::Log("currentCohort: " + ToString(static_cast<ABCohort>(mask)) + " " + ABTestRemoteConfig.DebugString);
  ABTesting::Init(mask);
}

int32_t RemoteConfigsLoader::ParseAndSetABTests(const std::vector<RemoteConfigField>& fields) {
  int32_t mask = 0;
  for (const RemoteConfigField& field : fields) {
    // Fields holding no boolean are not cohort switches and are passed over silently.
    if (!field.boolValue) continue;
    std::optional<ABCohort> cohort = ParseABCohort(field.name);
    if (!cohort) {
      engine::Debug::LogError("Couldn't parse cohort: " + std::string(field.name) + " of type: " +
                              std::string(field.typeName));
      continue;
    }
    engine::Debug::Log(std::string(field.name) + ": " + std::string(field.typeName) + " VALUE: " +
                       (*field.boolValue ? "True" : "False"));
    // Cohorts combine by OR: true fields with values 1 and 4 would give 5, and a false field adds
    // nothing.
    if (*field.boolValue) mask |= static_cast<int32_t>(*cohort);
  }
  return mask;
}

}  // namespace spire
