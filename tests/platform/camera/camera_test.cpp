// Screen, viewport and world conversions of the perspective camera, and which camera is main.
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "support/headless_scene.h"

namespace {

using namespace engine;

class CameraMath : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    Screen::width = 540;
    Screen::height = 960;
  }
  // A camera up and behind the origin, pitched 30 degrees down, like the race view.
  static Camera* RaceCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({1, 6, -10});
    go->transform().SetEulerAngles({30, 10, 0});
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    return camera;
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMath, ScreenAndWorldPointsRoundTrip) {
  Camera* camera = RaceCamera();
  const Vector3 screenPoints[] = {{270, 480, 20}, {0, 0, 5}, {540, 960, 0.5f}, {100, 800, 300}};
  for (Vector3 s : screenPoints) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
    Vector3 world = camera->ScreenToWorldPoint(s);
    ExpectNear(camera->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
    // z is the distance along the view direction, not along the ray.
    EXPECT_NEAR(Vector3::Dot(world - camera->transform().position(), camera->transform().forward()), s.z, 1e-3f * s.z);
  }
}

TEST_F(CameraMath, ProjectionAgreesWithTheMatricesTheRendererUses) {
  Camera* camera = RaceCamera();
  Vector3 world{2, 1, 5};
  Vector4 clip = camera->projectionMatrix() * Vector4(camera->worldToCameraMatrix().MultiplyPoint3x4(world), 1.0f);
  Vector3 viewport = camera->WorldToViewportPoint(world);
  EXPECT_NEAR(viewport.x, (clip.x / clip.w + 1) * 0.5f, 1e-5f);
  EXPECT_NEAR(viewport.y, (clip.y / clip.w + 1) * 0.5f, 1e-5f);
  EXPECT_GT(clip.w, 0.0f);  // in front of the camera: looking down +z in view space
  EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
  // The top edge of the view is half the field of view above the axis.
  Ray top = camera->ViewportPointToRay({0.5f, 1.0f, 0});
  EXPECT_NEAR(Vector3::Angle(top.direction, camera->transform().forward()), 25.0f, 1e-3f);
}

TEST_F(CameraMath, ScreenPointToRayPassesThroughThePointThatProjectsThere) {
  Camera* camera = RaceCamera();
  Vector3 target{-1.5f, 0.0f, 4.0f};
  Vector3 screen = camera->WorldToScreenPoint(target);
  Ray ray = camera->ScreenPointToRay(screen);
  // Like InputHelper.GetPlaneYIntersection: the ray meets the ground plane at the target.
  Plane ground(Vector3::up(), Vector3::zero());
  float enter = 0;
  ASSERT_TRUE(ground.Raycast(ray, enter));
  ExpectNear(ray.GetPoint(enter), target, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(ray.origin, camera->transform().position()), camera->nearClipPlane, 0.2f);
}

TEST_F(CameraMath, PlaneRaycastRejectsParallelAndBehind) {
  Plane ground(Vector3::up(), Vector3{0, 2, 0});
  float enter = 1;
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
  EXPECT_EQ(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
  EXPECT_LT(enter, 0.0f);
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 3.0f);
}

TEST_F(CameraMath, MainIsTheEnabledTaggedCameraElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = RaceCamera();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMath, OrthographicRaysAreParallel) {
  Camera* camera = RaceCamera();
  camera->orthographic = true;
  Ray a = camera->ViewportPointToRay({0.1f, 0.2f, 0});
  Ray b = camera->ViewportPointToRay({0.9f, 0.7f, 0});
  ExpectNear(a.direction, b.direction, 1e-5f);
  Vector3 world = camera->ViewportToWorldPoint({0.25f, 0.75f, 7});
  ExpectNear(camera->WorldToViewportPoint(world), {0.25f, 0.75f, 7}, 1e-4f);
}

}  // namespace
