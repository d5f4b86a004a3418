#pragma once
// Fixture for tests that build objects and step frames by hand, headless.
#include <gtest/gtest.h>

#include "platform/scene/application.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"

namespace testing_support {

class HeadlessScene : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    engine::SceneManager::Shutdown();
    engine::DOTween::Clear();
    engine::Time::Reset();
    engine::Application::ResetForTests();
  }
  // Steps `frames` frames of `dt` seconds each.
  static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(dt);
  }
  // Steps until `seconds` of real time have passed.
  static void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
  }
};

}  // namespace testing_support
