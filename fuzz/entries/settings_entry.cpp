#include "entries/fuzz_input.h"
#include "foundation/ab_test_remote_config.h"
#include "foundation/remote_configs_loader.h"
#include "platform/core/settings.h"
#include "platform/sdk/publisher_sdk.h"

namespace spire::fuzz {

// settings.json as a run reads it: the file, a --cohorts override over it, the host flags, and the
// publisher's remote record turned into the cohort mask.
void FuzzSettings(Bytes data) {
  engine::Settings::Reset();
  engine::Settings::Load(AsFile(data));
  engine::Settings::Override("/publisher/remoteConfig/CameraV2", true);
  Require(engine::Settings::Json().is_object(), "the settings are an object whatever the file holds");
  engine::Settings::GetBool("/network");
  engine::Settings::GetNumber("/publisher/initDelayFrames");
  engine::Settings::GetString("/publisher/remoteConfig/DebugString");

  ABTestRemoteConfig record;
  if (auto item = engine::PublisherSdk::GetRemoteConfigItem("ABTestRemoteConfig")) {
    std::string error;
    record = ABTestRemoteConfig::FromJson(*item, &error);
    if (!error.empty()) RequireOneLineReason(error);
  }
  RemoteConfigsLoader::ParseAndSetABTests(record.Fields());
  engine::Settings::Reset();
}

}  // namespace spire::fuzz
