#pragma once
// A finished statue's button in the exhibition's panel: pressing it puts the statue on the bought free
// place; once placed ("ExpoStatueButtonUsed_" + statue index) the button no longer shows.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class ExpoStatueButton : public engine::Component {
 public:
  static constexpr const char* UsedKeyPrefix = "ExpoStatueButtonUsed_";

  void Configure(int sculptureSettingsIndex, engine::GameObject* arrow);

  engine::Event<> ClickEvent;

  int SculptureIndex() const { return _sculptureSettingsIndex; }
  static bool IsButtonUsed(int index);
  // Statues placed so far, among the indices 0 … 13.
  static int UsedButtonsCount();

  // Bound to the button.
  void OnClick();
  void ShowArrow();
  void HideArrow();

  void OnEnable() override;

 private:
  int _sculptureSettingsIndex = 0;
  engine::Ref<engine::GameObject> _arrow;
};

}  // namespace spire
