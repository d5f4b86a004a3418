/*
 * Declares the collection card, whose look follows three flags: unlocked, purchased and selected.
 * The first two are read in Start, and the selection is kept in step with
 * KnifeSkinSelectionManager through a subscription. The public references and colours have to be
 * filled in before Start, which already uses them; a missing object is skipped.
 */
#pragma once
// One card of the knife collection: locked or unlocked look, buy-by-video and use buttons, the selected
// state (exactly one card shows it, through SkinSelectedEvent) and a tap that opens the preview.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/ui/pointer_event.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace spire {

class KnifeSkinSelectionManager;
class PurchaseByRVButton;

class KnifeImageViewController : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler,
                                 public engine::PointerClickHandler {
 public:
  // Shared by the readiness check in Start and the video calls here and in KnifePreviewUI, so a
  // card is judged by the placement it would play.
  static constexpr const char* Placement = "SkinPurche";
  static constexpr int PreviewSceneIndex = 5;

  // Knife id, also the skin index given to the manager; owned when below KnivesHelper::Count().
  int id = 0;
  engine::Ref<engine::GameObject> lock, image;
  engine::Ref<engine::Image> bg, border;
  engine::Ref<PurchaseByRVButton> watchRvButton;
  engine::Ref<engine::Button> useButton;
  engine::Ref<engine::GameObject> buttonHolder;
  engine::Ref<engine::GameObject> selectedTextTransform;
  engine::Color touchColor, bgSelectColor, bgDefaultColor;

  bool Unlocked() const { return _unlocked; }
  bool IsPurchased() const { return _isPurchased; }
  bool IsSelected() const { return _isSelected; }

  void Select();
  void Unselect();

  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  void CheckAndSelect();
  void OnWatchRvClicked();
  void ShowPurchaseButtons();
  void HideCardContent();
  engine::Routine OpenPreview();

  engine::Ref<KnifeSkinSelectionManager> _knifeSkinSelectionManager;
  engine::Color _defaultColor;
  // _unlocked is set only in Start, so a card already started does not react to a growing knife
  // count.
  bool _unlocked = false, _isPurchased = false, _isSelected = false;
  engine::Subscription _useClicked, _watchClicked, _skinSelected;
};

}  // namespace spire
