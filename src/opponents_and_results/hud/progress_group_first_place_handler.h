#pragma once
// Marks the leading bar of a group every fifth frame: the largest value (the earlier bar among equals),
// once it is past 0.05.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class LevelProgressController;
class ProgressFirstPlaceChanger;

class ProgressGroupFirstPlaceHandler : public engine::Component {
 public:
  static constexpr float MinLeaderProgress = 0.05f;
  static constexpr int CheckEveryFrames = 5;

  int CurrentFirstPlaceIndex() const { return _currentFirstPlaceIndex; }
  // Picks the leader now (what the fifth frames do).
  void UpdateFirstPlace();

  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<engine::Ref<LevelProgressController>> _progressControllers;
  std::vector<engine::Ref<ProgressFirstPlaceChanger>> _progressFirstPlaceChangers;
  int _currentFirstPlaceIndex = -1;
};

}  // namespace spire
