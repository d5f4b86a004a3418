#pragma once
// Creates a scene coin under a parent; the coin object carries a spinning child (its first child).
#include <functional>

namespace engine {
class Transform;
}

namespace spire {

class CollectibleHUDCollector;

using CoinTemplate = std::function<CollectibleHUDCollector*(engine::Transform* parent)>;

}  // namespace spire
