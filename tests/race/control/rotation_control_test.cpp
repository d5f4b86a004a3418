// Drag to rotate: nothing turns until the drag passes its threshold, then the object follows the pointer.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "race/control/rotation_control.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

class RotationControlTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    target = engine::GameObject::Create("Preview");
    target->AddComponent<spire::RotationControl>();
    Step();
  }
  void Pointer(bool down, float x, float y) {
    engine::Input::FeedPointerButton(0, down, {x, y});
    Step();
  }
  void MoveTo(float x, float y) {
    engine::Input::FeedPointerMove({x, y});
    Step();
  }
  float Yaw() const { return target->transform().eulerAngles().y; }

  engine::GameObject* target = nullptr;
};

TEST_F(RotationControlTest, SmallMovesDoNothingAndADragTurnsByTheScreenWidthsDragged) {
  Pointer(true, 100.0f, 400.0f);
  MoveTo(101.0f, 400.0f);
  EXPECT_NEAR(target->transform().rotation().w, 1.0f, 1e-5f) << "below the start threshold";

  MoveTo(154.0f, 400.0f);  // past the threshold: the drag starts and follows this frame's move
  MoveTo(208.0f, 400.0f);
  // 107 pixels of 540 at 200 degrees per screen width, to the left about the vertical.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(), -107.0f / 540.0f * 200.0f), 0.0f, 0.5f);

  Pointer(false, 208.0f, 400.0f);
  float yaw = Yaw();
  Pointer(true, 300.0f, 400.0f);
  MoveTo(301.0f, 400.0f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(), yaw), 0.0f, 1e-3f) << "a new press starts below the threshold again";
}

}  // namespace
}  // namespace testing_support
