/*
 * Shows the state SoundsManager reports, and saves a change as 1 or 0 before passing it on to the
 * music, if a manager exists.
 */
#include "services/settings/sound_toggle.h"

#include "platform/prefs/player_prefs.h"
#include "race/feedback/feedback_keys.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

void SoundToggle::Refresh() { ShowState(SoundsManager::IsSoundsOn()); }

void SoundToggle::OnClick(bool isOn) {
  engine::PlayerPrefs::SetInt(FeedbackKeys::SoundActive, isOn ? 1 : 0);
  engine::PlayerPrefs::Save();
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->SetBgm(isOn);
}

}  // namespace spire
