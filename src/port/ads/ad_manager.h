#pragma once
// The game's bridge to the porting publisher's ad service: opens and closes named positions, remembers
// which rewarded positions were ready, keeps the level-end positions closed on levels where the service
// does not want them, and turns the service's results into yes or no.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace spire {

// The ad service's position names, sent as their text.
enum class ADNAME {
  banner = 0,
  load_msg = 1,
  exit_game = 2,
  level_win = 3,
  level_fail = 4,
  game_win = 5,
  game_fail = 6,
  activity_win = 7,
  activity_fail = 8,
  extra_win = 9,
  level_win_mfzs = 10,
  level_fail_mfzs = 11,
  box_mfzs = 12,
  level_up_mfzs = 13,
  upgrade_dj_mfzs = 14,
  skin_mfzs = 15,
  NONE = 16,
};
const char* ToString(ADNAME name);

enum class ADResult { NotReady = -1, Success = 0, Failed = 1 };

class AdManager {
 public:
  // The one bridge, created on first use.
  static AdManager& Instance();

  // Opens an interstitial-type position.
  void OpenAd(ADNAME name);
  // Opens a rewarded position; `callback` gets true exactly when the video was watched to the end.
  void OpenAd(ADNAME name, std::function<void(bool)> callback);
  // A position once ready stays ready without asking the service again; every ready answer is reported.
  bool IsAdReady(ADNAME name);
  // The per-level gate: true when the service keeps this level-end position closed on the current level.
  bool IsAdBe(ADNAME name) const;
  void CloseAd(ADNAME name);
  // The rewarded position of an advertising placement name; NONE for names without one.
  static ADNAME AdName(std::string_view placement);

  // Forgets the ready positions (a fresh process, tests).
  void Reset() { _adReady.clear(); }

 private:
  std::map<std::string, bool, std::less<>> _adReady;
};

}  // namespace spire
