#pragma once
// The end-game knife stock: one knife waits at the knife point at a time. When the last one has gone the
// lose message says how many blocks are left, the balls stop, and NoMoreKnivesEvent follows a second later.
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace spire {

class EndGameKnife;
class EndGameZone;

class EndGameKnives : public engine::Component {
 public:
  static constexpr float CountTextShowDelay = 1.0f;
  static constexpr float NoMoreKnivesDelay = 1.0f;
  static constexpr float LoseInfoHideDelay = 1.0f;  // after NoMoreKnivesEvent
  static constexpr int BlinkToggles = 6;
  static constexpr float BlinkInterval = 0.5f;

  using KnifeTemplate = std::function<EndGameKnife*(engine::Transform* parent, engine::Transform* point)>;

  // Set by the stage template before the stock starts.
  struct Parts {
    KnifeTemplate knifeTemplate;
    engine::Transform* knifePoint = nullptr;
    engine::TextMesh* countText = nullptr;
    engine::TextMesh* loseInfoText = nullptr;
    engine::GameObject* loseInfoBg = nullptr;
    engine::GameObject* knifeIcon = nullptr;
    int fullCount = 0;
  };
  void Configure(const Parts& parts);

  engine::Event<> NoMoreKnivesEvent;

  // Shows the knives left and makes the next one wait, or runs the stock's end once none is left.
  void CreateNew();
  void UpdateCountText();
  // The lose message for `blocksLeft` blocks: "1 block left", "2 blocks left".
  static std::string LoseInfo(int blocksLeft);

  EndGameKnife* Current() const { return _current.Get(); }
  // Some knife of the stock is still in the scene (waiting, flying or carrying a ball off).
  bool HasKnife() const;
  int CreatedCount() const { return _createdCount; }
  int FullCount() const { return _fullCount; }
  const std::string& LoseInfoShown() const { return _loseInfoShown; }

  void Start() override;

 private:
  engine::Routine ShowCountTextLater();
  engine::Routine EndStock();

  KnifeTemplate _knifeTemplate;
  engine::Ref<engine::GameObject> _knifePoint;
  engine::Ref<engine::TextMesh> _countText;
  engine::Ref<engine::TextMesh> _loseInfoText;
  engine::Ref<engine::GameObject> _loseInfoBg;
  engine::Ref<engine::GameObject> _knifeIcon;
  engine::Ref<EndGameZone> _zone;
  engine::Ref<EndGameKnife> _current;
  std::string _loseInfoShown;
  int _fullCount = 0;
  int _createdCount = 0;
  bool _noMoreKnivesEventCalled = false;
};

}  // namespace spire
