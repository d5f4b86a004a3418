#pragma once
// Shows the single progress bar in a level without opponent and the group of bars in a level with one,
// one frame after the race starts; a freshly loaded level also starts with the right bars, empty.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace spire {

class ProgressBarSelector : public engine::Component {
 public:
  // Shows the bars that fit the loaded level.
  static void SelectBars();

  void Start() override;

 private:
  engine::Routine SelectNextFrame();
};

}  // namespace spire
