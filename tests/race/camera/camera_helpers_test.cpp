// The camera's helpers: trauma shake (per frame and routine-driven), aspect compensation, the screen to
// camera-frame projector and the exhibition's viewpoint switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "race/camera/camera_aspect_ratio_scaler.h"
#include "race/camera/camera_projector.h"
#include "race/camera/camera_switch.h"
#include "race/camera/camera_switch_button.h"
#include "race/camera/shakeable_transform.h"
#include "race/camera/shakeable_transform_no_update.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each test starts and ends with empty PlayerPrefs. The viewpoint test needs this: CameraSwitch
// saves how far it is unlocked under a PlayerPrefs key, and a value left behind would change which
// buttons show at the start.
class CameraHelpersTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
  }
  // Mirrors SetUp in reverse: the prefs are wiped while the headless scene still stands, and the
  // base class takes the scene down last.
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    HeadlessScene::TearDown();
  }
};

// Checks the per-frame shake against its envelope, 0.5 * trauma squared on each axis. At trauma 1
// an offset may reach 0.5, at trauma 0.5 just 0.125.
TEST_F(CameraHelpersTest, ShakeSwingsBothWaysWithinTraumaSquaredAndDecays) {
  auto* shake = GameObject::Create("Shake")->AddComponent<spire::ShakeableTransform>();
  shake->AddSmallTrauma();
  shake->AddBigTrauma();
  EXPECT_FLOAT_EQ(shake->trauma, 1.0f) << "clamped to 1";
  float lowest = 0.0f, highest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    // Taken before Step(), because the frame lowers trauma. The value from before the step is the
    // larger one, so the bound holds whether the offset is computed before or after the decay. The
    // 1e-5 absorbs float rounding.
    const float limit = shake->trauma * shake->trauma * 0.5f + 1e-5f;
    Step();
    Vector3 p = shake->transform().localPosition();
    for (int k = 0; k < 3; ++k) {
      EXPECT_LE(std::fabs(p[k]), limit);
      lowest = std::min(lowest, p[k]);
      highest = std::max(highest, p[k]);
    }
  }
  // Being within the limit is not enough, since an object that never moved would pass too. Over
  // the 20 frames the offsets must also reach clearly to both sides of zero.
  EXPECT_LT(lowest, -0.02f);
  EXPECT_GT(highest, 0.02f);
  // 1.5 a second: from 1 to 0 in 2/3 s, then at rest.
  StepSeconds(0.2f);
  // 20 frames and 0.2 s make about 0.533 s, so trauma is near 1 - 0.8 = 0.2. The tolerance of 0.03
  // is a little over one frame of decay, 1.5 / 60 = 0.025, so a step more or less does not matter.
  EXPECT_NEAR(shake->trauma, 1.0f - 1.5f * (20.0f / 60.0f + 0.2f), 0.03f);
  StepSeconds(0.2f);
  // The 0.2 left would need 0.133 s, so this wait overshoots; the exact 0 shows that trauma stops
  // there and does not go negative.
  EXPECT_FLOAT_EQ(shake->trauma, 0.0f);
  Step();
  EXPECT_EQ(shake->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(shake->transform().localRotation(), engine::Quaternion::identity());
  shake->AddMiddleTrauma();
  Step();
  EXPECT_NE(shake->transform().localPosition(), Vector3::zero()) << "shakes again from rest";
}

// The rest position is deliberately not the origin: a shake that wrote bare offsets, or came to
// rest at zero, would pass at the origin but fails here.
TEST_F(CameraHelpersTest, RoutineShakeSetsTraumaAndRestoresTheRestPose) {
  GameObject* object = GameObject::Create("Shake");
  object->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* shake = object->AddComponent<spire::ShakeableTransformNoUpdate>();
  // Stress alone must not start a shake; the object stays still until one of the Do...Trauma
  // calls.
  shake->SetStress(0.8f);
  Step();
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(object->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
  shake->DoMiddleTrauma();
  EXPECT_NEAR(shake->trauma, 0.6f, 0.03f) << "set, not added (its first frame of decay may have run)";
  Step(5);
  EXPECT_TRUE(shake->IsShaking());
  // Measured from the rest position, so what counts is the offset the routine adds and not where
  // the object stands.
  EXPECT_GT((object->transform().localPosition() - Vector3(1.0f, 2.0f, 3.0f)).magnitude(), 1e-4f);
  shake->DoSmallTrauma();  // a running shake just takes the new trauma
  StepSeconds(0.5f);
  // Half a second is enough for the small trauma to run out; the routine then ends by itself and
  // puts the position back exactly, hence the comparison without tolerance.
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(object->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraHelpersTest, AspectCompensationMovesAlongTheObjectsAxes) {
  GameObject* cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  struct Case {
    float aspect;
    bool narrowOnly;
    float expectedZ;  // 1 - (1080 / 1920) / aspect, times the zoom of 2; never closer when narrow only
  };
  // 1080 / 1920 is 0.5625, the aspect that needs no shift. At 0.5 the factor is 1 - 1.125 =
  // -0.125, so z is -0.25 (further back); at 0.75 it is 0.25, so z is 0.5 (closer), which
  // narrowOnly turns into 0.
  for (Case c : {Case{1080.0f / 1920.0f, false, 0.0f}, Case{0.5f, false, 2.0f * (1.0f - 1.125f)},
                 Case{0.75f, false, 2.0f * 0.25f}, Case{0.5f, true, 2.0f * (1.0f - 1.125f)}, Case{0.75f, true, 0.0f}}) {
    camera->SetAspect(c.aspect);
    GameObject* object = nullptr;
    {
      engine::InstantiateScope scope;  // configured before it wakes
      object = GameObject::Create("Framed");
      object->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      spire::CameraAspectRatioScaler::Parts parts;
      parts.camera = camera;
      parts.zoomFactor = {0.0f, 0.0f, 2.0f};
      parts.narrowOnly = c.narrowOnly;
      object->AddComponent<spire::CameraAspectRatioScaler>()->Configure(parts);
    }
    // No Step() comes before this, so the object must already be in place when the scope closes.
    EXPECT_NEAR(object->transform().localPosition().z, c.expectedZ, 1e-5f)
        << "aspect " << c.aspect << (c.narrowOnly ? ", narrow only" : "");
    // The zoom factor is 0 on y, so the height set before waking has to survive: the shift is
    // added to the starting position and does not replace it.
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 1.0f);
  }
}

TEST_F(CameraHelpersTest, AspectCompensationUnderATurnedRigStepsStraightBack) {
  GameObject* rig = GameObject::Create("Rig");
  // With a yaw of 90 degrees, a shift worked out along the world's z would land on the object's
  // local x, so mixing up the two frames shows at once.
  rig->transform().SetEulerAngles({3.0f, 90.0f, 0.0f});
  GameObject* object = nullptr;
  {
    engine::InstantiateScope scope;
    object = GameObject::Create("Framed", &rig->transform());
    GameObject* cameraObject = GameObject::Create("Camera", &object->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAspect(0.36f);  // a 360x1000 window
    spire::CameraAspectRatioScaler::Parts parts;
    parts.camera = camera;
    parts.zoomFactor = {0.0f, 0.0f, 21.0f};
    object->AddComponent<spire::CameraAspectRatioScaler>()->Configure(parts);
  }
  // 0.5625 / 0.36 is 1.5625, so k is -0.5625 and the object steps back 21 * 0.5625 = 11.8125 along
  // its own z, with nothing on x or y.
  const float k = 1.0f - (1080.0f / 1920.0f) / 0.36f;
  EXPECT_NEAR((object->transform().localPosition() - Vector3(0.0f, 0.0f, 21.0f * k)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraHelpersTest, AlwaysUpdatingCompensationFollowsTheWindowAndOutsideMoves) {
  auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetAspect(0.5f);
  GameObject* object = nullptr;
  {
    engine::InstantiateScope scope;
    object = GameObject::Create("Framed");
    spire::CameraAspectRatioScaler::Parts parts;
    parts.camera = camera;
    parts.zoomFactor = {0.0f, 0.0f, 2.0f};
    parts.alwaysUpdate = true;
    object->AddComponent<spire::CameraAspectRatioScaler>()->Configure(parts);
  }
  // Repeats the formula for a zoom of 2 and a start at z 0: -0.25 for an aspect of 0.5 and -0.8125
  // for 0.4.
  auto placedZ = [](float aspect) { return 2.0f * (1.0f - (1080.0f / 1920.0f) / aspect); };
  Step();
  EXPECT_FLOAT_EQ(object->transform().localPosition().z, placedZ(0.5f));
  camera->SetAspect(0.4f);  // the window was resized
  Step();
  EXPECT_FLOAT_EQ(object->transform().localPosition().z, placedZ(0.4f));
  object->transform().SetLocalPosition({0.0f, 0.0f, 9.0f});  // moved from outside
  Step();
  // The outside move is overwritten and not taken as a new starting point, which would have given
  // 9 - 0.8125 = 8.1875.
  EXPECT_FLOAT_EQ(object->transform().localPosition().z, placedZ(0.4f));
}

TEST_F(CameraHelpersTest, ProjectorGivesThePointUnderTheScreenInTheCamerasFrame) {
  GameObject* cameraObject = GameObject::Create("Camera");
  // Moved and turned away from the origin, so a result left in world space could not pass for one
  // in the camera's frame.
  cameraObject->transform().SetPosition({5.0f, 2.0f, -3.0f});
  cameraObject->transform().SetEulerAngles({10.0f, 40.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* projector = GameObject::Create("Projector")->AddComponent<spire::CameraProjector>();
  projector->SetCamera(camera);
  EXPECT_EQ(projector->CameraTransform(), &cameraObject->transform());
  const engine::Vector2 centre{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f};
  Vector3 local = projector->ConvertMousePositionToCameraSpace(centre, 10.0f);
  EXPECT_NEAR((local - Vector3(0.0f, 0.0f, 10.0f)).magnitude(), 0.0f, 1e-3f);
  Vector3 corner = projector->ConvertMousePositionToCameraSpace({0.0f, 0.0f}, 10.0f);
  EXPECT_LT(corner.x, 0.0f);
  EXPECT_LT(corner.y, 0.0f);
  // The distance is depth along the view axis, not length along the ray: even in the corner z
  // stays 10, where a ray of length 10 would end at a smaller z.
  EXPECT_NEAR(corner.z, 10.0f, 1e-3f);
}

TEST_F(CameraHelpersTest, ViewpointButtonsShowOnceUnlockedAndStopAtTheEnds) {
  // Held by pointer so that it can be ended in mid-test: buttons and switch refer to each other's
  // objects, and all of them are configured before reset() lets them wake.
  auto scope = std::make_unique<engine::InstantiateScope>();
  GameObject* holder = GameObject::Create("CameraHolder");
  std::vector<engine::Transform*> points;
  for (int i = 0; i < 3; ++i) {
    GameObject* point = GameObject::Create("Point");
    point->transform().SetPosition({10.0f * i, 0.0f, 0.0f});
    point->transform().SetEulerAngles({0.0f, 30.0f * i, 0.0f});
    points.push_back(&point->transform());
  }
  auto makeButton = [](bool isNext) {
    GameObject* object = GameObject::Create(isNext ? "Next" : "Prev");
    auto* button = object->AddComponent<engine::Button>();
    auto* switchButton = object->AddComponent<spire::CameraSwitchButton>();
    switchButton->Configure(isNext, button);
    return switchButton;
  };
  spire::CameraSwitchButton* next = makeButton(true);
  spire::CameraSwitchButton* prev = makeButton(false);
  auto* cameraSwitch = GameObject::Create("CameraSwitch")->AddComponent<spire::CameraSwitch>();
  cameraSwitch->Configure({&holder->transform(), points, {next, prev}});
  scope.reset();
  Step();

  EXPECT_TRUE(cameraSwitch->IsUnswitchable());
  EXPECT_FALSE(next->gameObject().activeSelf());
  EXPECT_FALSE(prev->gameObject().activeSelf());
  cameraSwitch->MoveToNext();
  EXPECT_EQ(cameraSwitch->Index(), 0) << "nothing unlocked to move to";

  cameraSwitch->UnlockNext();
  // The unlock is written to PlayerPrefs at once, as the index of the furthest viewpoint open: 1
  // after the first unlock.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(spire::CameraSwitch::LastLockedIndexKey, 0), 1);
  EXPECT_TRUE(next->gameObject().activeSelf());
  EXPECT_TRUE(next->GetButton()->interactable);
  EXPECT_FALSE(prev->GetButton()->interactable);
  // Goes through the button's own click event, so the wiring from button to switch is tested along
  // with the move.
  next->GetButton()->onClick.Invoke();
  StepSeconds(1.1f);
  EXPECT_EQ(cameraSwitch->Index(), 1);
  // Last means the last unlocked viewpoint, index 1 here, although three points are configured;
  // that is also why the next button is disabled.
  EXPECT_TRUE(cameraSwitch->IsLast());
  EXPECT_NEAR((holder->transform().position() - Vector3(10.0f, 0.0f, 0.0f)).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(holder->transform().eulerAngles().y, 30.0f, 0.01f);
  EXPECT_FALSE(next->GetButton()->interactable);
  EXPECT_TRUE(prev->GetButton()->interactable);
  cameraSwitch->MoveToNext();
  EXPECT_EQ(cameraSwitch->Index(), 1) << "the third viewpoint is still locked";
  cameraSwitch->MovePrev();
  // Checked without a Step(): the index changes as soon as the move is asked for, while the holder
  // may still be on its way.
  EXPECT_TRUE(cameraSwitch->IsFirst());
}

}  // namespace
}  // namespace testing_support
