/*
 * Runs a collection card from its start to the preview scene. Start compares the card's id with
 * KnivesHelper::Count(): an owned card reads its purchase and selection from
 * KnifeSkinSelectionManager and subscribes to changes, while the rest open no preview and have
 * their button holder hidden. Selecting goes through the manager, whose event lets the previously
 * selected card unselect itself. A completed video leads to purchase and then selection, and a
 * click passes the id to the preview scene.
 */
#include "meta/knives/knife_image_view_controller.h"

#include "meta/knives/knife_skin_selection_manager.h"
#include "meta/knives/knives_helper.h"
#include "meta/knives/purchase_by_rv_button.h"
#include "meta/knives/selected_preview_knife_initializer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "port/ads/ad_manager.h"
#include "services/ads/ads_manager.h"

namespace spire {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(shown);
}
}  // namespace

void KnifeImageViewController::Start() {
  // The border's own colour is captured here, before a touch can tint it, because OnPointerUp
  // restores this value.
  if (engine::Image* b = border.Get()) _defaultColor = b->color;
  if (engine::Image* b = bg.Get()) b->color = bgDefaultColor;
  KnifeSkinSelectionManager* selection = KnifeSkinSelectionManager::EnsureExists();
  _knifeSkinSelectionManager = selection;
  if (id < KnivesHelper::Count()) {
    if (engine::Button* use = useButton.Get()) _useClicked = use->onClick.Subscribe([this] { Select(); });
    if (PurchaseByRVButton* watch = watchRvButton.Get())
      _watchClicked = watch->ClickedEvent.Subscribe([this] { OnWatchRvClicked(); });
    _unlocked = true;
    _isPurchased = selection->IsSkinPurchased(id);
    SetShown(lock, false);
    SetShown(image, true);
    ShowPurchaseButtons();
    // The event only reports later choices, so the stored one is applied by hand first.
    CheckAndSelect();
    _skinSelected = selection->SkinSelectedEvent.Subscribe([this] { CheckAndSelect(); });
  } else {
    SetShown(buttonHolder, false);  // nothing to buy or use on a knife not owned yet
  }
  // An unlocked card still on offer is only worth showing while the port can play the skin video. A bought
  // skin stays reachable without one.
  engine::GameObject* holder = buttonHolder.Get();
  engine::GameObject* locked = lock.Get();
  // The selected card is passed over, since Select has already switched its holder off.
  if (holder && holder->activeSelf() && locked && !locked->activeSelf() && !_isPurchased &&
      !AdManager::Instance().IsAdReady(AdManager::AdName(Placement)))
    HideCardContent();
}

void KnifeImageViewController::OnDestroy() {
  _skinSelected.Unsubscribe();
  _watchClicked.Unsubscribe();
  _useClicked.Unsubscribe();
}

void KnifeImageViewController::ShowPurchaseButtons() {
  if (PurchaseByRVButton* watch = watchRvButton.Get()) {
    if (_isPurchased)
      watch->Hide();
    else
      watch->Show();
  }
  if (engine::Button* use = useButton.Get()) use->gameObject().SetActive(_isPurchased);
}

// The slot stays in the grid so the rows (and the scroll to the selected one) keep their places.
void KnifeImageViewController::HideCardContent() {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void KnifeImageViewController::CheckAndSelect() {
  KnifeSkinSelectionManager* selection = _knifeSkinSelectionManager.Get();
  if (!selection) return;
  const bool chosen = selection->SelectedSkinIndex() == id;
  // When the choice moves from 2 to 5, card 2 finds 5 is not its id and unselects; cards whose
  // state already matches do nothing.
  if (chosen && !_isSelected)
    Select();
  else if (!chosen && _isSelected)
    Unselect();
}

void KnifeImageViewController::Select() {
  // Must be set before SelectSkin: that call raises SkinSelectedEvent, which comes back to this
  // card's CheckAndSelect, and with the flag still false it would call Select again without end.
  _isSelected = true;
  if (engine::Image* b = bg.Get()) b->color = bgSelectColor;
  SetShown(buttonHolder, false);
  if (KnifeSkinSelectionManager* selection = _knifeSkinSelectionManager.Get()) selection->SelectSkin(id);
  SetShown(selectedTextTransform, true);
}

void KnifeImageViewController::Unselect() {
  _isSelected = false;
  if (engine::Image* b = bg.Get()) b->color = bgDefaultColor;
  SetShown(buttonHolder, true);
  SetShown(selectedTextTransform, false);
}

void KnifeImageViewController::OnWatchRvClicked() {
  // The card may be gone when the video ends, so the callback holds a Ref and checks it instead of
  // using this.
  engine::Ref<KnifeImageViewController> self = this;
  KelvaraGames::AdsManager::EnsureExists()->ShowRewardedVideo(
      [self](bool completed) {
        KnifeImageViewController* card = self.Get();
        if (!completed || !card) return;
        card->_isPurchased = true;
        // Swaps the watch button for the use button now, though Select hides the holder, so the
        // right one is there once Unselect shows it again.
        card->ShowPurchaseButtons();
        if (KnifeSkinSelectionManager* selection = card->_knifeSkinSelectionManager.Get())
          selection->PurchaseSkin(card->id);
        card->Select();
      },
      Placement);
}

void KnifeImageViewController::OnPointerDown(const engine::PointerEventData&) {
  if (engine::Image* b = border.Get()) b->color = touchColor;
}

void KnifeImageViewController::OnPointerUp(const engine::PointerEventData&) {
  if (engine::Image* b = border.Get()) b->color = _defaultColor;
}

void KnifeImageViewController::OnPointerClick(const engine::PointerEventData&) {
  if (_unlocked) StartCoroutine(OpenPreview());
}

engine::Routine KnifeImageViewController::OpenPreview() {
  co_await engine::NextFrame{};
  // Written before the load because KnifePreviewUI reads it in its Start.
  SelectedPreviewKnifeInitializer::KnifeIndex = id;
  engine::SceneManager::LoadScene(PreviewSceneIndex);
  AdManager::Instance().OpenAd(ADNAME::extra_win);
}

}  // namespace spire
