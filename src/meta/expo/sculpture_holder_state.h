#pragma once
// The life of an exhibition place, stored as its number: locked, buyable, bought (empty), with a statue.
namespace spire {

enum class SculptureHolderState { Locked = 0, CanBeBought = 1, Purchased = 2, WithStatue = 3 };

}  // namespace spire
