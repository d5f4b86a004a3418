#pragma once
// A look-ahead detector of a knife: a short sphere cast from the detector's box towards the pole that
// tells a bot whether an obstacle, a ball or a dangerous area is in the knife's way.
#include <cstdint>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class BoxCollider;
}

namespace spire {

class Knife;
class Zone;

class KnifeColliderRaycaster : public engine::Component {
 public:
  static constexpr float CastRadius = 0.3f;
  static constexpr float CastDistance = 10.0f;
  // Every layer except 0 and 12.
  static constexpr int DefaultRayCastLayerMask = -4098;

  // `layer` is the one layer whose objects count as a hit.
  void Configure(Knife* knife, engine::BoxCollider* area, int layer);

  int RayCastLayerMask = DefaultRayCastLayerMask;

  bool IsRayCast() const;

  void Start() override;

 private:
  engine::Ref<Knife> _knife;
  engine::Ref<engine::BoxCollider> _collider;
  engine::Ref<Zone> _zone;
  engine::Vector3 _knifeForward = engine::Vector3::forward();
  float centerX = 0.0f;
  float centerY = 0.0f;
  int _targetLayer = 0;

  // Bots and the autoplayer ask several times a frame; the answer holds while the world the cast sees
  // and the cast itself stay the same.
  struct CachedCast {
    uint64_t revision = 0;
    float originZ = 0.0f;
    int layerMask = 0;
    bool hitsTriggers = false;
    bool result = false;
  };
  mutable CachedCast _cached;
  bool CastNow(engine::Vector3 origin) const;
};

}  // namespace spire
