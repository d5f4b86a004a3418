#include "meta/knives/knives_helper.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

// One knife is always owned; an edited count past the collection reads as the default.
int KnivesHelper::Count() { return PlayerPrefs::GetInt(KnivesCountKey, 1, {1, MaxKnivesCount}); }

bool KnivesHelper::HasUnseenKnife() { return PlayerPrefs::HasKey(UnseenKnfeExistsKey); }

void KnivesHelper::OpenNextKnife() {
  PlayerPrefs::SetInt(KnivesCountKey, std::min(Count() + 1, MaxKnivesCount));
  PlayerPrefs::SetInt(UnseenKnfeExistsKey, 1);
  PlayerPrefs::Save();
}

void KnivesHelper::RemoveUnseenKnfe() {
  if (!HasUnseenKnife()) return;
  PlayerPrefs::DeleteKey(UnseenKnfeExistsKey);
  PlayerPrefs::Save();
}

}  // namespace spire
