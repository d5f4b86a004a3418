// The steady-state frame must not allocate: every heap allocation in this executable is counted.
#include <gtest/gtest.h>

#include "support/counting_allocator.h"
#include "support/headless_scene.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

namespace {

using namespace engine;

Event<int> g_tick;

// Raises the event every busy object listens to, once per frame.
class Broadcaster : public Component {
 public:
  void LateUpdate() override { g_tick.Invoke(1); }
};

// A busy object: moves every frame, counts fixed steps, hears an event and runs a routine through the
// waits a race uses.
class Busy : public Component {
 public:
  int fixedSteps = 0;
  int heard = 0;
  int wakeUps = 0;
  void Start() override {
    g_tick.Subscribe(this, [this](int) { ++heard; });
    StartCoroutine(Loop());
  }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override {
    transform().Translate(Vector3(0.0f, 0.01f, 0.0f));
    transform().Rotate(Vector3(0.0f, 1.0f, 0.0f));
  }

 private:
  Routine Loop() {
    while (true) {
      co_await NextFrame{};
      co_await WaitForSeconds{0.05f};
      co_await WaitForEndOfFrame{};
      co_await WaitUntil([this] { return heard > 0; });
      co_await WaitWhile([this] { return fixedSteps % 2 == 1; });
      ++wakeUps;
    }
  }
};

class SteadyFrame : public testing_support::HeadlessScene {};

TEST_F(SteadyFrame, AThousandBusyObjectsAllocateNothingPerFrame) {
  GameObject::Create("Broadcaster")->AddComponent<Broadcaster>();
  std::vector<Busy*> busy;
  for (int i = 0; i < 1000; ++i) {
    GameObject* parent = GameObject::Create("Parent" + std::to_string(i));
    GameObject* child = GameObject::Create("Child", &parent->transform());
    busy.push_back(child->AddComponent<Busy>());
  }
  Step(30);  // starts, first routine frames and any lazily grown buffers

  EXPECT_EQ(testing_support::AllocationsDuring([] { Step(120); }), 0);
  EXPECT_GT(busy.front()->fixedSteps, 0);
  EXPECT_GT(busy.back()->wakeUps, 10);
  EXPECT_GT(busy.back()->heard, 0);
}

}  // namespace
