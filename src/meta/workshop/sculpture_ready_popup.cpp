/*
 * Shows and hides the finished statue's popup: showing picks the picture, offers the next button
 * only while the raw list holds a rock, then switches the panel on and grows it to full size, and
 * hiding switches it off.
 */
#include "meta/workshop/sculpture_ready_popup.h"

#include "meta/workshop/sculpture_unlock_popup_image_selector.h"
#include "meta/workshop/statues_helper.h"
#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void SculptureReadyPopup::OnShow() {
  if (SculptureUnlockPopupImageSelector* selector = imageSelector.Get()) selector->SelectImage();
  if (engine::GameObject* next = nextButton.Get()) next->SetActive(!StatuesHelper::RawSculpturesIndeces().empty());
  engine::GameObject* view = panel.Get();
  if (!view) return;
  view->SetActive(true);
  engine::Trace::Emit("panel.show", {{"name", engine::UI::PathOf(*view)}});
  // Set back on every show, since the tween below leaves the panel at 1.0 and would otherwise have
  // nothing to grow.
  view->transform().SetLocalScale(engine::Vector3::one() * 0.6f);
  engine::DOScale(view->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(view);
}

void SculptureReadyPopup::OnHide() {
  engine::GameObject* view = panel.Get();
  if (!view) return;
  view->SetActive(false);
  engine::Trace::Emit("panel.hide", {{"name", engine::UI::PathOf(*view)}});
}

}  // namespace spire
