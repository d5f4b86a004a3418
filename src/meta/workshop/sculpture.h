#pragma once
// The rock: an n × n × n grid of rock parts round a hidden statue. It is built anew (the parts inside the
// statue removed, the rock's hit points shared out) or restored from the stored state, takes the knives'
// hits, and is finished once no part is left.
#include <array>
#include <functional>
#include <vector>

#include "meta/workshop/sculpture_serializer.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Transform;
}

namespace spire {

class SculptureKnife;
class SculpturePart;

class Sculpture : public engine::Component {
 public:
  static constexpr const char* SculptureLayer = "Sculpture";
  static constexpr float Edge = 10.0f;
  struct Offset {
    int x, y, z;
  };
  static constexpr std::array<Offset, 6> SiblingsIndeces{{{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}}};
  static constexpr std::array<int, 14> FullHPs{12,    1000,  4800,  12300,  24500,  42100,  60300,
                                               79100, 90600, 96500, 109000, 122000, 133000, 145700};

  engine::Event<> FinishedEvent;
  // The template of one rock part, made under the parent at its origin with edge 1.
  std::function<SculpturePart*(engine::Transform* parent)> partTemplate;
  int minPartsCountInDimension = 3;
  int maxPartsCountInDimension = 10;

  // The whole rock's hit points for the statues finished so far.
  static int FullHP();
  // One part's share of `fullHP` among `count` parts, to the nearest, ties to even, and at least 1.
  static int PerPartHP(int fullHP, int count);
  int CurrentExistingPartsCount() const;
  int MaxExistingPartsCount() const { return _maxExistingPartsCount; }
  int GridSize() const { return _n; }
  bool IsBuilt() const { return _built; }
  bool IsFinished() const { return _finished; }
  // The part of cell [x][y][z], or null for an empty cell.
  SculpturePart* PartAt(int x, int y, int z) const;

  // A knife's hit on the part its ray meets, the overkill carried on to neighbours: the first part's result,
  // or 1 when the ray meets none.
  int ReceiveHit(SculptureKnife& knife);
  // The local position of the existing part farthest from the centre whose direction is none of `except`.
  engine::Vector3 GetFarthestLocalPoint(const std::vector<engine::Vector3>& except) const;
  void Finish();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Build();
  engine::Routine UpdateProgress();
  SculpturePart* CreatePart(int x, int y, int z);
  void AssignPartsHPs(bool assignCurrent);
  void AssignPartsSiblings();
  void RecordCells();
  // A part's hit, kept in the rock's record of its cells.
  int HitPart(SculpturePart& part, SculptureKnife& knife);
  size_t Cell(int x, int y, int z) const { return static_cast<size_t>((x * _n + y) * _n + z); }

  int _n = 0;
  SculptureState _state;
  std::vector<engine::Ref<SculpturePart>> _parts;
  int _maxExistingPartsCount = 0;
  bool _built = false;
  bool _finished = false;
};

}  // namespace spire
