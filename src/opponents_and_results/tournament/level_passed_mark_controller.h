#pragma once
// One level's mark on the tournament track: a check for a win, a cross for a loss, and the chest icon of
// the level's bonus stage, closed or opened.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "race/finish/level_win_type.h"

namespace engine {
class GameObject;
}

namespace spire {

class LevelPassedMarkController : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* checkMark = nullptr;
    engine::GameObject* crossMark = nullptr;
    engine::GameObject* chestOpen = nullptr;
    engine::GameObject* chestClosed = nullptr;
  };
  void Configure(const Parts& parts);

  void Clear();
  void ShowEndGameIcon();
  // Marks a level of an earlier result at once.
  void MarkOldLevel(LevelWinType type, bool withEndGame);
  // Marks the level just played: the marks fall into place from ten times their size.
  void MarkLevel(LevelWinType type, bool withEndGame);

 private:
  // Shows the marks for `type`; returns the chest icon shown, if any.
  engine::GameObject* Mark(LevelWinType type, bool withEndGame);

  engine::Ref<engine::GameObject> _checkMark, _crossMark, _chestOpen, _chestClosed;
};

}  // namespace spire
