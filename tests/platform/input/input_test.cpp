// Pointer, touch and key state per frame, the interface hook and scripted input.
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "support/headless_scene.h"

namespace {

using namespace engine;

class InputFrames : public testing_support::HeadlessScene {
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
  struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
  };
  static Seen Primary() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
};

TEST_F(InputFrames, PressHoldRelease) {
  Input::FeedPointerButton(0, true, {10, 20});
  Step();
  EXPECT_EQ(Primary(), (Seen{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::FeedPointerMove({30, 40});
  Step();
  EXPECT_EQ(Primary(), (Seen{false, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
  Input::FeedPointerButton(0, false, {30, 40});
  Step();
  EXPECT_EQ(Primary(), (Seen{false, false, true}));
  Step();
  EXPECT_EQ(Primary(), (Seen{false, false, false}));
}

TEST_F(InputFrames, TapWithinOneFrameIsHeldForAFrameBeforeItsRelease) {
  Input::FeedPointerButton(0, true, {5, 5});
  Input::FeedPointerButton(0, false, {5, 5});
  Input::FeedPointerButton(0, true, {6, 6});  // a second tap queued behind it keeps its order
  Step();
  EXPECT_EQ(Primary(), (Seen{true, true, false}));
  Step();
  EXPECT_EQ(Primary(), (Seen{false, false, true}));
  // The second press waits behind the release rather than being merged into the first hold.
  Step();
  EXPECT_EQ(Primary(), (Seen{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(6, 6));
}

TEST_F(InputFrames, TouchesPressThePrimaryButton) {
  Input::FeedTouch(7, TouchPhase::Began, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Primary(), (Seen{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));

  Input::FeedTouch(8, TouchPhase::Began, {300, 300});  // a second finger moves nothing on button 0
  Input::FeedTouch(7, TouchPhase::Moved, {110, 220});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
  EXPECT_EQ(Input::mousePosition(), Vector2(110, 220));
  EXPECT_EQ(Primary(), (Seen{false, true, false}));

  Input::FeedTouch(7, TouchPhase::Ended, {110, 220});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButton(0));  // finger 8 still down
  Input::FeedTouch(8, TouchPhase::Ended, {300, 300});
  Step();
  EXPECT_EQ(Primary(), (Seen{false, false, true}));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::FeedTouch(9, TouchPhase::Ended, {1, 1});  // an end without a beginning is ignored
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, BackKeyIsEscapeOrTheAndroidKeyForOneFrame) {
  for (KeyCode key : {KeyCode::Escape, KeyCode::AndroidBack}) {
    Input::FeedKey(key, true);
    Step();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKey(key));
    Step();
    EXPECT_FALSE(Input::BackKeyDown());
    Input::FeedKey(key, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(key));
  }
}

TEST_F(InputFrames, PointerOverInterfaceAsksTheHookAtThePointerOrTouch) {
  Input::FeedPointerMove({50, 50});
  Input::FeedTouch(3, TouchPhase::Began, {400, 900});
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());  // no toolkit, nothing is over it
  Input::pointerOverUIHook = [](Vector2 p) { return p.y > 800; };
  EXPECT_TRUE(Input::IsPointerOverUI(3));
  EXPECT_TRUE(Input::IsPointerOverUI());  // the first touch moved the pointer too
  Input::FeedPointerMove({50, 50});
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(InputFrames, ScriptedInputFeedsEventsWhenTheirTimeComes) {
  ScriptedInput script;
  script.PointerUp(0.30, {1, 1});
  script.PointerDown(0.10, {1, 1});
  script.KeyPress(0.30, KeyCode::AndroidBack);
  std::vector<Seen> frames;
  std::vector<bool> back;
  for (int f = 1; f <= 30; ++f) {
    script.FeedUntil(f / 60.0);
    Step();
    frames.push_back(Primary());
    back.push_back(Input::BackKeyDown());
  }
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(frames[4], (Seen{false, false, false}));   // 0.083 s
  EXPECT_EQ(frames[5], (Seen{true, true, false}));     // 0.100 s
  EXPECT_EQ(frames[16], (Seen{false, true, false}));   // 0.283 s
  EXPECT_EQ(frames[17], (Seen{false, false, true}));   // 0.300 s
  EXPECT_EQ(std::count(back.begin(), back.end(), true), 1);  // its release waited a frame
}

}  // namespace
