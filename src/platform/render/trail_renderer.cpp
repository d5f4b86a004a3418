#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/run_options.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace engine {

MaterialPtr TrailRenderer::DefaultMaterial() {
  static MaterialPtr material = CreateDoubleSidedTransparent(ShaderKind::Unlit);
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
  // Headless, nothing draws the ribbon and nothing else reads its points: the base body takes this trail
  // out of the frame loop for good.
  if (RunOptions::headless) return Component::LateUpdate();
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

namespace engine {

const Mesh& TrailRenderer::BuildMesh(Vector3 cameraPosition) {
  Mesh& m = _drawMesh;
  size_t n = _points.size();
  m.ResizeUnlit(n * 2, n >= 2 ? (n - 1) * 6 : 0);
  float t = now();
  for (size_t i = 0; i < n; ++i) {
    // Along the ribbon: 0 at the head (newest point), 1 at the tail.
    float along = Time > 0 ? Mathf::Clamp01((t - _points[i].BirthTime) / Time) : 1.0f;
    Vector3 p = _points[i].Position;
    Vector3 dir = _points[std::min(i + 1, n - 1)].Position - _points[i > 0 ? i - 1 : 0].Position;
    Vector3 side = Vector3::Cross(dir, cameraPosition - p).normalized();
    float half = Mathf::LerpUnclamped(StartWidth, EndWidth, along) * 0.5f;
    Color c = ColorGradient.Evaluate(along);
    m.Vertices[i * 2] = p - side * half;
    m.Vertices[i * 2 + 1] = p + side * half;
    m.Uv[i * 2] = {along, 0};
    m.Uv[i * 2 + 1] = {along, 1};
    m.Colors[i * 2] = m.Colors[i * 2 + 1] = c;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    auto a = static_cast<uint32_t>(i * 2);
    uint32_t* tri = &m.Submeshes[0][i * 6];
    tri[0] = a; tri[1] = a + 1; tri[2] = a + 3; tri[3] = a; tri[4] = a + 3; tri[5] = a + 2;
  }
  m.MarkChanged();
  return m;
}

}  // namespace engine
