#include "opponents_and_results/hud/leaderboard_item_view.h"

#include "platform/ui/text.h"

namespace spire {

namespace {
constexpr int MaxNameCodePoints = 16;

// At most MaxNameCodePoints code points of a UTF-8 name, with an ellipsis when cut.
std::string Shortened(const std::string& name) {
  int codePoints = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
    if (++codePoints > MaxNameCodePoints) return name.substr(0, i) + "…";
  }
  return name;
}

const std::string& TextOf(const engine::Ref<engine::Text>& text) {
  static const std::string none;
  const engine::Text* t = text.Get();
  return t ? t->text : none;
}
}  // namespace

void LeaderboardItemView::Configure(engine::Text* nameText, engine::Text* rankText, engine::Text* scoreText) {
  characterNameText = nameText;
  characterRankText = rankText;
  characterScoreText = scoreText;
}

void LeaderboardItemView::PopulateUI(const std::string& name, int score) {
  SetCharacterName(name);
  characterScore = score;
  if (engine::Text* text = characterScoreText.Get()) text->text = std::to_string(score);
}

void LeaderboardItemView::PopulateUI(const std::string& name, int rank, int score) {
  PopulateUI(name, score);
  UpdatePlayerRank(std::to_string(rank));
}

void LeaderboardItemView::UpdatePlayerRank(const std::string& rank) {
  if (engine::Text* text = characterRankText.Get()) text->text = rank;
}

void LeaderboardItemView::SetCharacterName(const std::string& name) {
  // A stored name may come from anywhere: it is shown as plain text and cut to fit the row.
  if (engine::Text* text = characterNameText.Get()) {
    text->richText = false;
    text->text = Shortened(name);
  }
}

const std::string& LeaderboardItemView::NameShown() const { return TextOf(characterNameText); }
const std::string& LeaderboardItemView::RankShown() const { return TextOf(characterRankText); }

}  // namespace spire
