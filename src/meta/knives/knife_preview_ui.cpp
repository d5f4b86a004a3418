/*
 * Drives the preview screen for the knife id left in SelectedPreviewKnifeInitializer. Start sets
 * the label and buttons from the manager's selection and purchases, then connects the clicks. Both
 * paths end in Select, which switches the view and stores the choice; the video path records the
 * purchase first.
 */
#include "meta/knives/knife_preview_ui.h"

#include "meta/knives/knife_image_view_controller.h"
#include "meta/knives/knife_skin_selection_manager.h"
#include "meta/knives/purchase_by_rv_button.h"
#include "meta/knives/selected_preview_knife_initializer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "services/ads/ads_manager.h"

namespace spire {

void KnifePreviewUI::Start() {
  // Replaces whatever id was set before, so KnifeIndex must be written before this screen starts.
  id = SelectedPreviewKnifeInitializer::KnifeIndex;
  KnifeSkinSelectionManager* selection = KnifeSkinSelectionManager::EnsureExists();
  _knifeSkinSelectionManager = selection;
  const bool selected = selection->SelectedSkinIndex() == id;
  const bool bought = selection->IsSkinPurchased(id);
  if (engine::GameObject* holder = buttonHolder.Get()) holder->SetActive(!selected);
  if (engine::GameObject* label = selectedTextTransform.Get()) label->SetActive(selected);
  if (PurchaseByRVButton* watch = watchRvButton.Get()) {
    if (bought)
      watch->Hide();
    else
      watch->Show();
    _watchClicked = watch->ClickedEvent.Subscribe([this] { Purchase(); });
  }
  if (engine::Button* use = useButton.Get()) {
    use->gameObject().SetActive(bought);
    _useClicked = use->onClick.Subscribe([this] { Select(); });
  }
}

void KnifePreviewUI::OnDestroy() {
  _useClicked.Unsubscribe();
  _watchClicked.Unsubscribe();
}

// Switches the label and holder itself, because this screen does not listen to SkinSelectedEvent.
void KnifePreviewUI::Select() {
  if (engine::GameObject* label = selectedTextTransform.Get()) label->SetActive(true);
  if (engine::GameObject* holder = buttonHolder.Get()) holder->SetActive(false);
  if (KnifeSkinSelectionManager* selection = _knifeSkinSelectionManager.Get()) selection->SelectSkin(id);
}

void KnifePreviewUI::Purchase() {
  engine::Ref<KnifePreviewUI> self = this;
  KelvaraGames::AdsManager::EnsureExists()->ShowRewardedVideo(
      [self](bool completed) {
        KnifePreviewUI* ui = self.Get();
        // An unfinished video changes nothing, and the Ref yields null if the screen was destroyed
        // while it played.
        if (!completed || !ui) return;
        if (KnifeSkinSelectionManager* selection = ui->_knifeSkinSelectionManager.Get())
          selection->PurchaseSkin(ui->id);
        ui->Select();
      },
      KnifeImageViewController::Placement);
}

}  // namespace spire
