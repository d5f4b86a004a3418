#pragma once
// The port's floating advertising spots: the native strip ("load_msg") at one of four anchors, and the
// mini-video ("mini_video"), which shows only while no screen that needs it gone is open.
#include "foundation/singleton.h"

namespace spire {

enum class YUANSTYPE { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class RodizHTPanel : public Singleton<RodizHTPanel> {
 public:
  static constexpr const char* NativePosition = "load_msg";
  static constexpr const char* MiniVideoPosition = "mini_video";

  // The native strip on or off at the spot of `type` (the ad service places it); a repeated state changes
  // nothing.
  void SetRodiz(bool state, YUANSTYPE type);
  bool RodizState() const { return _rodizState; }
  // True while no screen holds the mini-video back. Writing false holds it back once more, true releases
  // one hold (never below none).
  bool HTState() const { return _htNumber == 0; }
  void SetHTState(bool state);
  int HTNumber() const { return _htNumber; }

 private:
  void SetHT(bool show);

  bool _rodizState = false;
  int _htNumber = 1;  // starts hidden
};

}  // namespace spire
