#pragma once
// The preview screen's knife: a copy of the preview model `KnifeIndex` standing at `knifePoint`, turned by
// dragging.
#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class SelectedPreviewKnifeInitializer : public engine::Component {
 public:
  using KnifeModel = std::function<engine::GameObject*(engine::Transform* parent)>;

  // The knife the preview opens with; the collection's cards set it.
  static inline int KnifeIndex = 0;

  std::vector<KnifeModel> knives;  // by knife id
  engine::Ref<engine::GameObject> knifePoint;
  engine::Ref<engine::Camera> camera;

  engine::GameObject* Knife() const { return _knife.Get(); }
  void Start() override;

 private:
  engine::Ref<engine::GameObject> _knife;
};

}  // namespace spire
