#include "meta/knives/knives_helper.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"
#include "services/analytics/analytics_manager.h"

namespace spire {

using engine::PlayerPrefs;

// One knife is always owned; an edited count past the collection reads as the default.
int KnivesHelper::Count() { return PlayerPrefs::GetInt(KnivesCountKey, 1, {1, MaxKnivesCount}); }

bool KnivesHelper::HasUnseenKnife() { return PlayerPrefs::HasKey(UnseenKnfeExistsKey); }

void KnivesHelper::OpenNextKnife() {
  const int previous = Count();
  PlayerPrefs::SetInt(KnivesCountKey, std::min(previous + 1, MaxKnivesCount));
  PlayerPrefs::SetInt(UnseenKnfeExistsKey, 1);
  PlayerPrefs::Save();
  KelvaraGames::AnalyticsManager::EnsureExists()->OnUnlockKnife(previous + 2);
}

void KnivesHelper::RemoveUnseenKnfe() {
  if (!HasUnseenKnife()) return;
  PlayerPrefs::DeleteKey(UnseenKnfeExistsKey);
  PlayerPrefs::Save();
}

}  // namespace spire
