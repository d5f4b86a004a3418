#pragma once
// The third-generation bonus disc: turns about the vertical axis by the pattern the stored index picks
// (the next one every stage, across runs of the program) and shakes whenever a segment is hit.
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class EndGameRotatorPatternV3;
class EndGameRotatorSegmentV3;
class Knife;
class ShakeableTransform;

class EndgameRotatorV3 : public engine::Component {
 public:
  static constexpr const char* LastPatternIndexKey = "EndGameRotatorLastPatternIndex";

  // Set by the disc template before the disc starts; patterns are shared for the whole run.
  struct Parts {
    std::vector<std::shared_ptr<EndGameRotatorPatternV3>> patterns;
    ShakeableTransform* shakableTransform = nullptr;
  };
  void Configure(const Parts& parts);

  void SelectPattern();
  void ListenToSegments();
  void Shake();
  // A thrown knife reached the disc: the segment nearest to it takes the hit, once per knife. The
  // segments' volumes overlap towards the hub, so their own volume cannot tell which one it met.
  void ReceiveKnife(Knife* knife);
  const EndGameRotatorPatternV3* SelectedPattern() const { return _selectedPattern.get(); }

  void Start() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<EndGameRotatorPatternV3>> _patterns;
  engine::Ref<ShakeableTransform> _shakableTransform;
  std::shared_ptr<EndGameRotatorPatternV3> _selectedPattern;
  std::vector<engine::Subscription> _segmentHits;
  std::vector<engine::Ref<EndGameRotatorSegmentV3>> _segments;
  std::vector<engine::Ref<Knife>> _hitKnives;
};

}  // namespace spire
