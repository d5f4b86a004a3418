#pragma once
// The stage's localized texts. Until the game has translation tables a key reads as its English text.
#include <string>
#include <string_view>

namespace spire {

// "AfterEndGame.Sin" and "AfterEndGame.Plural" follow the number of blocks left when the knives run out.
std::string LocalizedEndGameText(std::string_view key);

}  // namespace spire
