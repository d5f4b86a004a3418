#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace engine {

MaterialPtr TrailRenderer::DefaultMaterial() {
  static MaterialPtr material = [] {
    auto m = Material::Create(ShaderKind::Unlit, Color::white(), RenderQueue::Transparent);
    m->DoubleSided = true;
    return m;
  }();
  return material;
}

TrailRenderer::TrailRenderer() : RendererComponent(RenderableKind::Trail) { SetSharedMaterial(DefaultMaterial()); }

float TrailRenderer::now() const { return UseUnscaledTime ? engine::Time::unscaledTime : engine::Time::time; }

void TrailRenderer::OnDisable() {
  // A switched-off trail starts afresh when switched on again, instead of jumping across the gap.
  _points.clear();
  RendererComponent::OnDisable();
}

void TrailRenderer::LateUpdate() {
  float t = now();
  auto expired = std::find_if(_points.begin(), _points.end(), [&](auto& p) { return t - p.BirthTime < Time; });
  _points.erase(_points.begin(), expired);
  if (!Emitting) return;
  Vector3 head = transform().position();
  if (_points.empty() || Vector3::Distance(_points.back().Position, head) >= MinVertexDistance) {
    if (static_cast<int>(_points.size()) >= MaxPoints) _points.erase(_points.begin());
    _points.push_back({head, t});
  }
}

}  // namespace engine
