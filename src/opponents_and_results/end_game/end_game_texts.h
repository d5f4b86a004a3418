#pragma once
// The stage's localized texts, from the translation table.
#include <string>
#include <string_view>

namespace spire {

// "AfterEndGame.Sin" and "AfterEndGame.Plural" follow the number of blocks left when the knives run out.
std::string LocalizedEndGameText(std::string_view key);

}  // namespace spire
