#pragma once
// The statue standing on a place: the model of the stored (or newly given) statue index, popping up with
// a burst the first time and standing at once on later visits, and the rope posts around the plinth.
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace spire {

class SculptureViewController : public engine::Component {
 public:
  static constexpr const char* SettingsIndexKeyPrefix = "ExpoSculptureSettingsIndexForPlace_";
  static constexpr float AppearDuration = 0.5f;
  static constexpr float GatesDuration = 0.4f;

  struct Parts {
    int id = 0;
    engine::Transform* viewHolderAnim = nullptr;  // the statue's holder, scaled in when it appears
    engine::Transform* gateAnim = nullptr;        // the posts around the place, rising when bought
    engine::ParticleSystem* newStateParticle = nullptr;
  };
  void Configure(const Parts& parts);

  // The stored statue index of this place (0 by default).
  int StoredIndex() const;
  // Shows statue `index`, or the stored one without an index; a new index is stored and pops up.
  void SetSculpture(std::optional<int> index = std::nullopt);
  // Shows the posts: rising the first time, at once otherwise.
  void TurnOnGates(bool firstTime);
  engine::GameObject* Model() const { return _model.Get(); }

 private:
  std::string IndexKey() const;

  int _id = 0;
  engine::Ref<engine::GameObject> _viewHolderAnim, _gateAnim, _model;
  engine::Ref<engine::ParticleSystem> _newStateParticle;
  engine::Tween _appearTween, _gatesTween;
};

}  // namespace spire
