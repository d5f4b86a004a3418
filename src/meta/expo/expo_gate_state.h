#pragma once
// The life of an exhibition gate, stored as its number: locked, buyable, bought (gone).
namespace spire {

enum class ExpoGateState { Locked = 0, CanBeBought = 1, Purchased = 2 };

}  // namespace spire
