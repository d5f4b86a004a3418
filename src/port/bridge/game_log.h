#pragma once
// The port's log lines, which the host switches on and off.
#include <string_view>

namespace spire {

class GameLog {
 public:
  static bool LogEnable();
  // Writes "<color=yellow>" + message + "</color>" to the platform log while the host enables it.
  static void Log(std::string_view message);
};

}  // namespace spire
