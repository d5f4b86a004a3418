/*
 * Turns the disc each frame and routes knives to its segments. Start picks the pattern and
 * collects the segments, and ReceiveKnife needs that list to find a target. A segment's trigger
 * calls ReceiveKnife, the nearest segment handles the hit, and its event comes back here as a
 * shake. The chosen pattern is a shared object, so turning this disc also moves the pointer that a
 * later disc will start from.
 */
#include "opponents_and_results/end_game/end_game_rotator_v3.h"

#include "opponents_and_results/end_game/end_game_rotator_pattern_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/camera/shakeable_transform.h"
#include "race/knives/knife.h"

namespace spire {

void EndgameRotatorV3::Configure(const Parts& parts) {
  _patterns = parts.patterns;
  _shakableTransform = parts.shakableTransform;
}

void EndgameRotatorV3::Start() {
  SelectPattern();
  ListenToSegments();
}

void EndgameRotatorV3::SelectPattern() {
  if (_patterns.empty()) return;
  // The stored index keeps growing and is only folded into range for the lookup: with 3 patterns a
  // stored 3 becomes 4 and picks pattern 1, and an empty store starts at 0. The second modulo
  // keeps a negative index in range, as -4 gives -1, then 2.
  const int index = engine::PlayerPrefs::GetInt(LastPatternIndexKey, -1) + 1;
  engine::PlayerPrefs::SetInt(LastPatternIndexKey, index);
  engine::PlayerPrefs::Save();
  const int count = static_cast<int>(_patterns.size());
  _selectedPattern = _patterns[static_cast<size_t>(((index % count) + count) % count)];
}

void EndgameRotatorV3::ListenToSegments() {
  // Both lists are emptied first, so calling this again doesn't enter a segment twice.
  _segmentHits.clear();
  _segments.clear();
  for (EndGameRotatorSegmentV3* segment : gameObject().GetComponentsInChildren<EndGameRotatorSegmentV3>(true)) {
    _segmentHits.push_back(segment->ReceiveHitEvent.Subscribe([this] { Shake(); }));
    _segments.emplace_back(segment);
  }
}

void EndgameRotatorV3::ReceiveKnife(Knife* knife) {
  if (!knife) return;
  for (const engine::Ref<Knife>& hit : _hitKnives)
    if (hit.Get() == knife) return;
  // The knife is noted before the hit is passed on, so another overlapping volume reporting the
  // same knife is turned away above.
  _hitKnives.emplace_back(knife);
  const engine::Vector3 at = knife->transform().position();
  EndGameRotatorSegmentV3* nearest = nullptr;
  float best = 0.0f;
  for (const engine::Ref<EndGameRotatorSegmentV3>& ref : _segments) {
    EndGameRotatorSegmentV3* segment = ref.Get();
    if (!segment) continue;
    // Squared distances are enough for comparing; on a tie the segment found first keeps the hit.
    const float distance = (segment->CoinImagePosition() - at).sqrMagnitude();
    if (!nearest || distance < best) {
      nearest = segment;
      best = distance;
    }
  }
  if (nearest) nearest->ReceiveHit(knife);
}

void EndgameRotatorV3::Shake() {
  if (ShakeableTransform* shake = _shakableTransform.Get()) shake->AddMiddleTrauma();
}

void EndgameRotatorV3::Update() {
  if (_selectedPattern) transform().Rotate({0.0f, _selectedPattern->EvaluateNext(engine::Time::deltaTime), 0.0f});
}

}  // namespace spire
