#pragma once
// Creates a scene coin under a parent at a world pose; the coin object carries a spinning child (its
// first child). Coins are made where they stand: a trigger moved after creation would sweep the way.
#include <functional>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {
class Transform;
}

namespace spire {

class CollectibleHUDCollector;

using CoinTemplate = std::function<CollectibleHUDCollector*(engine::Transform* parent, engine::Vector3 position,
                                                            engine::Quaternion rotation)>;

}  // namespace spire
