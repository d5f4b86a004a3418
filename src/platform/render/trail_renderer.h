#pragma once
// A ribbon behind a moving object: points recorded in LateUpdate live `Time` seconds; width and
// colour run from the head (start) to the tail (end). Drawn facing the camera.
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer_component.h"

namespace engine {

struct TrailPoint {
  Vector3 Position;  // world space
  float BirthTime = 0;
};

class TrailRenderer : public RendererComponent {
 public:
  TrailRenderer();

  float Time = 0.3f;             // seconds a point lives
  float StartWidth = 0.3f;
  float EndWidth = 0.0f;
  Gradient ColorGradient;        // 0 = head, 1 = tail
  float MinVertexDistance = 0.05f;
  bool Emitting = true;          // false: no new points, the old ones still fade
  bool UseUnscaledTime = false;
  int MaxPoints = 256;

  // Start and end colour of the gradient, as a two-key gradient.
  void SetColors(Color start, Color end) { ColorGradient = Gradient(start, end); }
  void Clear() { _points.clear(); }
  // Oldest first; always empty in headless runs (RunOptions::headless), where no ribbon is drawn.
  const std::vector<TrailPoint>& points() const { return _points; }
  int positionCount() const { return static_cast<int>(_points.size()); }
  float now() const;
  // The ribbon in world space, turned to face a camera at `cameraPosition`, into a mesh this trail keeps.
  const Mesh& BuildMesh(Vector3 cameraPosition);

  void OnDisable() override;
  void LateUpdate() override;

  static MaterialPtr DefaultMaterial();

 private:
  std::vector<TrailPoint> _points;
  Mesh _drawMesh;
};

}  // namespace engine
