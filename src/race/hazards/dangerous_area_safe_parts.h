#pragma once
// A group of safe parts that slide in turn: each pass moves every part one way (right, centre, left,
// centre) with a pause between parts and a rest after the last; fever breaks off a pass.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class DangerousAreaSafePart;

class DangerousAreaSafeParts : public engine::Component {
 public:
  struct Settings {
    float idleTime = 1.0f;
    float partsMovementInterval = 0.3f;
    bool isYours = true;  // the group belongs to the player's lane
  };
  void Configure(const std::vector<DangerousAreaSafePart*>& parts, const Settings& settings);

  bool IsYours() const { return _settings.isYours; }
  // Where the cycle is: 0 right, 1 centre, 2 left, 3 centre.
  int Direction() const { return _direction; }

  void Start() override;

 private:
  engine::Routine Cycle();
  static bool MovePart(DangerousAreaSafePart& part, int direction);

  std::vector<engine::Ref<DangerousAreaSafePart>> _parts;
  Settings _settings;
  int _direction = 0;
};

}  // namespace spire
