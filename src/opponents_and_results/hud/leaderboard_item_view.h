/*
 * Writes a row's values into up to three text widgets and keeps the score as a number too.
 */
#pragma once
// One row of the leaderboard: name, rank and score.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Text;
}

namespace spire {

class LeaderboardItemView : public engine::Component {
 public:
  void Configure(engine::Text* characterNameText, engine::Text* characterRankText, engine::Text* characterScoreText);

  // Leaves the rank text untouched; the longer overload calls this one and then sets the rank.
  void PopulateUI(const std::string& name, int score);
  void PopulateUI(const std::string& name, int rank, int score);
  void UpdatePlayerRank(const std::string& rank);
  void SetCharacterName(const std::string& name);
  int CharacterScore() const { return characterScore; }

  // Returns the text as displayed, so a long name comes back shortened; empty without a text
  // widget.
  const std::string& NameShown() const;
  const std::string& RankShown() const;

 private:
  engine::Ref<engine::Text> characterNameText;
  engine::Ref<engine::Text> characterRankText;
  engine::Ref<engine::Text> characterScoreText;
  int characterScore = 0;
};

}  // namespace spire
