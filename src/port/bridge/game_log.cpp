/*
 * Asks the host for permission on every message, so a switch flipped mid-run takes effect with the
 * next line.
 */
#include "port/bridge/game_log.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/sdk/host_bridge.h"
#include "port/bridge/call_activity.h"

namespace spire {

bool GameLog::LogEnable() { return engine::HostBridge::CallStaticBool(CallActivity::BridgeClass, "LOGENABLE"); }

void GameLog::Log(std::string_view message) {
  if (!LogEnable()) return;
  engine::Debug::Log("<color=yellow>" + std::string(message) + "</color>");
}

}  // namespace spire
