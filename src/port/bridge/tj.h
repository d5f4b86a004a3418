#pragma once
// Level progress and custom events for the porting publisher's reporting service.
#include <string>

namespace spire {

class TJ {
 public:
  // The level number of the level being reported.
  static inline int levelNum = 0;

  // The level starts (as the start hint hides): takes the current level number.
  static void StartLevel();
  // The level-up panel shows, and its next-level button.
  static void FinishLevel();
  // The game-over panel shows.
  static void FailLevel();
  // A rewarded position was found ready.
  static void Ad_video_ready(const std::string& position);
  // The upgrade buttons show a level not reported before.
  static void Upgrade_Speed(int level);
  static void Upgrade_Power(int level);
  // An exhibition place was bought (with coins or a watched video).
  static void Postion(int position);
};

}  // namespace spire
