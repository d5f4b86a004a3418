#pragma once
// The knife stock of the third-generation stage: a number that turns red at three and raises
// NoKnivesEvent when it reaches zero.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class TextMesh;
}

namespace spire {

class EndGameKnivesCountV3 : public engine::Component {
 public:
  static constexpr int RedFrom = 3;

  void Configure(engine::TextMesh* countText, int startTimeCount);

  void SetCount(int count);
  void OnKnifeThrow();
  int Count() const { return _count; }

  engine::Event<> NoKnivesEvent;

 private:
  engine::Ref<engine::TextMesh> _countText;
  int _startTimeCount = 0;
  int _count = 0;
};

}  // namespace spire
