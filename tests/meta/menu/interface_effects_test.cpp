// The small effects of the meta screens: drag-to-orbit, the pressed button's scale and the fading button.
#include <gtest/gtest.h>

#include <cmath>

#include "meta/menu/button_fade.h"
#include "meta/menu/camera_orbiter.h"
#include "meta/menu/scalable_button_effect.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "support/headless_scene.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

class InterfaceEffects : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    Input::Reset();
    Input::Install();
  }
  void TearDown() override {
    Input::Reset();
    HeadlessScene::TearDown();
  }
  static float Pitch(const engine::Transform& t) {
    return -std::asin(t.forward().y) * engine::Mathf::Rad2Deg;
  }
  static float Yaw(const engine::Transform& t) { return std::atan2(t.forward().x, t.forward().z) * engine::Mathf::Rad2Deg; }
};

TEST_F(InterfaceEffects, DragTurnsTheTargetWithinThePitchLimitsAndResetRestores) {
  GameObject* model = GameObject::Create("Model");
  auto* orbiter = GameObject::Create("Orbiter")->AddComponent<spire::CameraOrbiter>();
  orbiter->SetTarget(model);
  orbiter->minMaxAngles = {-20.0f, 40.0f};
  Step();

  // A sideways drag turns the target about the vertical and leaves it level.
  Input::FeedPointerButton(0, true, {100, 100});
  Step();
  Input::FeedPointerMove({130, 100});
  Step(10);
  EXPECT_GT(std::abs(Yaw(model->transform())), 5.0f);
  EXPECT_NEAR(Pitch(model->transform()), 0.0f, 0.01f);
  EXPECT_NEAR(model->transform().up().y, 1.0f, 1e-3f);  // no roll
  // The orbiter eases after the target but moves towards it.
  EXPECT_GT(std::abs(Yaw(orbiter->transform())), 1.0f);
  EXPECT_LT(std::abs(Yaw(orbiter->transform())), std::abs(Yaw(model->transform())) + 1e-3f);

  // Released: the drag ends and the target holds still.
  Input::FeedPointerButton(0, false, {130, 100});
  Step();
  const float heldYaw = Yaw(model->transform());
  Step(10);
  EXPECT_NEAR(Yaw(model->transform()), heldYaw, 1e-3f);

  // A long vertical drag either way stops at the limits.
  for (float dy : {-400.0f, 400.0f}) {
    Input::FeedPointerButton(0, true, {100, 100});
    Step();
    Input::FeedPointerMove({100, 100 + dy});
    Step(120);
    Input::FeedPointerButton(0, false, {100, 100 + dy});
    Step();
    const float pitch = Pitch(model->transform());
    EXPECT_GE(pitch, -20.0f - 0.01f);
    EXPECT_LE(pitch, 40.0f + 0.01f);
    EXPECT_NEAR(std::abs(pitch), dy < 0 ? 40.0f : 20.0f, 0.5f) << "drag " << dy;
  }

  orbiter->Reset();
  EXPECT_NEAR(Yaw(orbiter->transform()), 0.0f, 1e-3f);
  EXPECT_NEAR(Pitch(orbiter->transform()), 0.0f, 1e-3f);
}

TEST_F(InterfaceEffects, PressedButtonGrowsAndReturnsToItsStartScale) {
  GameObject* obj = GameObject::Create("Button");
  obj->transform().SetLocalScale(Vector3::one() * 1.25f);
  auto* effect = obj->AddComponent<spire::ScalableButtonEffect>();
  Step();
  effect->OnPointerDown({});
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.1f);
  effect->OnPointerUp({});
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.25f);
}

TEST_F(InterfaceEffects, FadingButtonVanishesAtOnceAndFadesBack) {
  GameObject* obj = GameObject::Create("Button");
  auto* button = obj->AddComponent<engine::Button>();
  auto* group = obj->AddComponent<engine::CanvasGroup>();
  auto* fade = obj->AddComponent<spire::ButtonFade>();
  fade->Configure(button, group);
  fade->HideImmediately();
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(button->interactable);
  fade->Show();
  EXPECT_TRUE(button->interactable);
  StepSeconds(fade->fadeDuration / 2);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  // Hidden again mid-fade: the fade must not bring it back.
  fade->HideImmediately();
  StepSeconds(fade->fadeDuration);
  EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
