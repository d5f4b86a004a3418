/*
 * Attaches itself to buttons and plays the shared click sound on each press.
 */
#include "race/feedback/button_click_sound_maker.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

// Buttons that already carry the component are skipped, so a repeated call does not double the
// click.
void ButtonClickSoundMaker::AddToAllButtons(engine::GameObject& root) {
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
    if (!button->GetComponent<ButtonClickSoundMaker>()) button->gameObject().AddComponent<ButtonClickSoundMaker>();
}

void ButtonClickSoundMaker::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [] {
      // Looked up at press time, so a missing manager only means silence.
      if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayButtonClick();
    });
}

}  // namespace spire
