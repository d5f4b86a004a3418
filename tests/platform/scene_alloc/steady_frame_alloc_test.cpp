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

// Thrown knives are built and destroyed all race long: once warm, the end-of-frame destroy of a built
// hierarchy frees without allocating, and a second batch does not see the first.
class DestroyCounter : public Component {
 public:
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

GameObject* BuildCountedHierarchy() {
  InstantiateScope scope;
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<DestroyCounter>();
  for (int i = 0; i < 6; ++i) GameObject::Create("Child", &root->transform())->AddComponent<DestroyCounter>();
  return root;
}

TEST_F(SteadyFrame, DestroyingABuiltHierarchyAllocatesNothingOnceWarm) {
  // Warm-up at the size measured below: the loop's own lists grow to the number of live components.
  GameObject::Destroy(BuildCountedHierarchy());
  GameObject::Destroy(BuildCountedHierarchy());
  Step(1);
  DestroyCounter::destroyed = 0;

  Ref<GameObject> first = BuildCountedHierarchy();
  Ref<GameObject> second = BuildCountedHierarchy();
  Step(1);
  GameObject::Destroy(first.Get());
  EXPECT_EQ(testing_support::AllocationsDuring([] { Step(1); }), 0);
  EXPECT_FALSE(first);
  EXPECT_EQ(DestroyCounter::destroyed, 7);

  GameObject::Destroy(second.Get());
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(DestroyCounter::destroyed, 14);
}

}  // namespace
