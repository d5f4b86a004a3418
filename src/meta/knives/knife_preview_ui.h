#pragma once
// The preview screen's buttons: the selected label for the selected skin, otherwise buy by video or use.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace spire {

class KnifeSkinSelectionManager;
class PurchaseByRVButton;

class KnifePreviewUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonHolder;
  engine::Ref<engine::GameObject> selectedTextTransform;
  engine::Ref<PurchaseByRVButton> watchRvButton;
  engine::Ref<engine::Button> useButton;

  int id = 0;  // the previewed knife, from SelectedPreviewKnifeInitializer::KnifeIndex at start

  void Select();

  void Start() override;
  void OnDestroy() override;

 private:
  void Purchase();

  engine::Ref<KnifeSkinSelectionManager> _knifeSkinSelectionManager;
  engine::Subscription _useClicked, _watchClicked;
};

}  // namespace spire
