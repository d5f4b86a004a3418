/*
 * Fetches the host's flags by static bridge calls, while the ad-test switch lives in the
 * preference cache and needs no host call.
 */
#include "port/bridge/call_activity.h"

#include "platform/sdk/host_bridge.h"
#include "port/bridge/wb_prefs_store.h"

namespace spire {

bool CallActivity::GetOppoAd() { return engine::HostBridge::CallStaticBool(BridgeClass, "GETDRIVINGAD"); }

bool CallActivity::DebugMenu() { return engine::HostBridge::CallStaticBool(BridgeClass, "ISDEBGMENU"); }

bool CallActivity::IsPingCe() { return engine::HostBridge::CallStaticBool(BridgeClass, "IsPingCe"); }

std::string CallActivity::DebugVersions() { return engine::HostBridge::CallStaticString(BridgeClass, "DebugVersions"); }

// The default of 0 keeps the switch off until something has stored it.
bool CallActivity::AdVideo() { return WbPrefsStore::GetInt(DebugVideoKey, 0) != 0; }

void CallActivity::SetAdVideo(bool on) { WbPrefsStore::SetInt(DebugVideoKey, on ? 1 : 0); }

}  // namespace spire
