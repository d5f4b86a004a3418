#pragma once
// Local stand-in for the host activity's bridge: static, argument-free methods of a host class called by
// name. Answers come from the "host" section of settings.json, by method name:
//   "host": {"GETDRIVINGAD": true, "ISDEBGMENU": false, "IsPingCe": false, "DebugVersions": "1.0", "LOGENABLE": true}
#include <string>
#include <string_view>

namespace engine {

class HostBridge {
 public:
  // The method's boolean answer; false when the host has no such method or it answers otherwise.
  static bool CallStaticBool(std::string_view className, std::string_view method);
  // The method's text answer; empty when the host has no such method or it answers otherwise.
  static std::string CallStaticString(std::string_view className, std::string_view method);
};

}  // namespace engine
