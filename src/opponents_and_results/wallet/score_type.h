#pragma once
// Kinds of score a HUD counter shows; only Coin is used.

namespace spire {

enum class ScoreType { Coin = 0, Money = 1, Gem = 2, Wood = 3, Heart = 4 };

}  // namespace spire
