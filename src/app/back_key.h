#pragma once
// The back key (Escape in the window, "back" in a script) closes the popup on top: the rewarded video,
// then the settings popup, then the information popup. With nothing open it presses a meta screen's back
// arrow, and elsewhere does nothing; it never quits the game.
namespace spire {

class BackKey {
 public:
  // Hooks the key into every frame, after input is read. Safe to call again.
  static void Install();
};

}  // namespace spire
