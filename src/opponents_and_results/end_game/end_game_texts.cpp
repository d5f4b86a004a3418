/*
 * Passes a text key to the translation table and returns what it finds.
 */
#include "opponents_and_results/end_game/end_game_texts.h"

#include "services/localization/localization.h"

namespace spire {

std::string LocalizedEndGameText(std::string_view key) { return Localization::GetTranslation(key); }

}  // namespace spire
