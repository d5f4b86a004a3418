/*
 * Keeps a knife count, mirrors it in a text and raises an event whenever the count is set to
 * exactly zero, which includes a Configure that starts at zero.
 */
#include "opponents_and_results/end_game/end_game_knives_count_v3.h"

#include <string>

#include "platform/render/text_mesh.h"

namespace spire {

void EndGameKnivesCountV3::Configure(engine::TextMesh* countText, int startTimeCount) {
  _countText = countText;
  _startTimeCount = startTimeCount;
  SetCount(startTimeCount);
}

void EndGameKnivesCountV3::SetCount(int count) {
  _count = count;
  if (engine::TextMesh* text = _countText.Get()) {
    text->SetText(std::to_string(count));
    if (count <= RedFrom) text->Tint = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  }
  if (count == 0) NoKnivesEvent.Invoke();
}

void EndGameKnivesCountV3::OnKnifeThrow() {
  // Stopping at zero keeps an extra throw from going negative or raising NoKnivesEvent again.
  if (_count > 0) SetCount(_count - 1);
}

}  // namespace spire
