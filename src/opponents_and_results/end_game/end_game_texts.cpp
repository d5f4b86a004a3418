#include "opponents_and_results/end_game/end_game_texts.h"

namespace spire {

std::string LocalizedEndGameText(std::string_view key) {
  if (key == "AfterEndGame.Sin") return "block left";
  if (key == "AfterEndGame.Plural") return "blocks left";
  return std::string(key);
}

}  // namespace spire
