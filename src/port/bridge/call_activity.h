#pragma once
// The host activity's flags, read through the Android bridge on every access.
#include <string>

namespace spire {

class CallActivity {
 public:
  static constexpr const char* BridgeClass = "com.nelvora.game.AndroidBridge";
  static constexpr const char* DebugVideoKey = "DEBUGVIDEO";

  // The host wants the level-end advertising positions opened as a panel shows, not on its button.
  static bool GetOppoAd();
  static bool DebugMenu();
  static bool IsPingCe();  // review mode
  static std::string DebugVersions();

  // The ad-test switch of the port's debug panel, stored as 0 or 1.
  static bool AdVideo();
  static void SetAdVideo(bool on);
  static bool GetDebug() { return DebugMenu() && AdVideo(); }
  // While it holds, the advertising bridge shows nothing: interstitials are skipped, videos succeed at once.
  static bool IsAdDebug() { return GetDebug() || IsPingCe(); }
};

}  // namespace spire
