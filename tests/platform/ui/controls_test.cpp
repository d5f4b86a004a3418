/*
 * Drives the interface controls with simulated touches, keys and text and checks both their state
 * and the events they send. Each test builds a small canvas, attaches a control to an image, feeds
 * input and then calls Step, since fed input takes effect when a frame runs. The controls are
 * wired to separate child elements, such as a check mark, a fill or a text, so the tests also read
 * those to see that the display follows the value. The last test applies tweens to such elements.
 */
#include <gtest/gtest.h>

#include "platform/tween/dotween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using testing_support::UIScene;

namespace {

class Controls : public UIScene {};

TEST_F(Controls, ToggleFlipsOnTapAndShowsItsGraphic) {
  auto* canvas = MakeCanvas("Settings");
  auto* background = MakeImage("SoundToggle", canvas, {0.5f, 0.5f}, {160, 80});
  auto* check = MakeImage("Check", &background->gameObject(), {0.5f, 0.5f}, {60, 60});
  // The check lies over the centre of the toggle, where the tap lands. Taking it out of hit
  // testing lets the tap reach the background, which holds the control.
  check->raycastTarget = false;
  auto* toggle = background->gameObject().AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> changes;
  auto sub = toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  Step();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());

  Tap(CenterOf(&background->gameObject()));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  EXPECT_TRUE(UI::Click("SoundToggle"));
  // The silent setter changes the state without an event, and the next call finds the state
  // already off, so neither adds to the two recorded changes.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Controls, SliderFollowsTheDragAndMovesFillAndHandle) {
  auto* canvas = MakeCanvas("Canvas");
  auto* track = MakeImage("Slider", canvas, {0.5f, 0.5f}, {800, 60});
  auto* fill = MakeImage("Fill", &track->gameObject());
  // With no extra size of its own, the fill's width comes purely from the anchors.
  fill->rectTransform()->sizeDelta = {};
  auto* handle = MakeImage("Handle", &track->gameObject(), {0, 0.5f}, {60, 60});
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  float last = -1;
  auto sub = slider->onValueChanged.Subscribe([&](float v) { last = v; });

  Rect r = track->rectTransform()->screenRect();
  // 0.2 of the track maps to 2 on the range 0 to 10, and 0.76 maps to 7.6.
  Vector2 start{r.x + r.width * 0.2f, r.center().y};
  Vector2 end{r.x + r.width * 0.76f, r.center().y};
  Input::FeedPointerButton(0, true, start);
  Step();
  EXPECT_EQ(slider->value(), 2);
  Input::FeedPointerMove(end);
  Step();
  Input::FeedPointerButton(0, false, end);
  Step();
  EXPECT_EQ(slider->value(), 8) << "7.6 rounds to a whole number";
  EXPECT_EQ(last, 8);
  // 8 of 10 is 0.8 of the 800-unit track, so the fill is 640 wide and the handle is centred at its
  // end.
  EXPECT_NEAR(fill->rectTransform()->canvasRect().width, 640, 1e-3f);
  EXPECT_NEAR(handle->rectTransform()->canvasRect().center().x, track->rectTransform()->canvasRect().x + 640, 1e-3f);

  EXPECT_FALSE(UI::Click("Slider")) << "a slider has nothing to click";
  slider->SetValue(-5);
  EXPECT_EQ(slider->value(), 0);
  // NaN compares false with everything, so clamping by comparisons alone may let it through.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 0) << "a bad value reads as the minimum";
}

TEST_F(Controls, ScrollViewDragsWithinTheContentAndClipsTouches) {
  auto* canvas = MakeCanvas("Canvas");
  auto* view = MakeImage("Scroll", canvas, {0.5f, 0.5f}, {400, 400});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  auto* content = MakeBox("Content", &view->gameObject(), {0.5f, 1}, {400, 1000});
  // Hangs the content from its top edge, so it extends downwards from the top of the view.
  content->pivot = {0.5f, 1};
  scroll->content = content;
  // Lies about 850 units below the content's top, while the 400-unit viewport shows only the first
  // 400 before scrolling.
  auto* far = MakeImage("FarItem", &content->gameObject(), {0.5f, 1}, {400, 100}, {0, -850});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

  Vector2 centre = CenterOf(&view->gameObject());
  EXPECT_NE(UI::Raycast(CenterOf(&far->gameObject())), far) << "an item outside the viewport is clipped";
  Input::FeedPointerButton(0, true, centre);
  Step();
  Input::FeedPointerMove(centre + Vector2{0, 150});  // 300 canvas units up
  Step();
  // Far more than the 600 units that can be scrolled (1000 - 400), so the drag has to be stopped
  // at the end.
  Input::FeedPointerMove(centre + Vector2{0, 2000});
  Step();
  Input::FeedPointerButton(0, false, centre + Vector2{0, 2000});
  Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f) << "stops at the bottom end";
  // At the bottom the view shows 600 to 1000 of the content, which includes the item.
  EXPECT_EQ(UI::Raycast(CenterOf(&far->gameObject())), far);
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 600-unit range puts the content's top edge 300 above the top of the view.
  EXPECT_NEAR(content->canvasRect().y + content->canvasRect().height,
              view->rectTransform()->canvasRect().y + 400 + 300, 1e-3f);
}

TEST_F(Controls, InputFieldTakesTypedTextUntilReturn) {
  auto* canvas = MakeCanvas("Dialog");
  auto* box = MakeImage("NameInput", canvas, {0.5f, 0.5f}, {600, 100});
  auto* shown = MakeBox("Text", &box->gameObject())->gameObject().AddComponent<Text>();
  auto* field = box->gameObject().AddComponent<InputField>();
  field->textComponent = shown;
  field->characterLimit = 5;
  std::string ended;
  auto sub = field->onEndEdit.Subscribe([&](const std::string& s) { ended = s; });

  // Text that arrives before the field has focus is dropped and does not turn up later.
  Input::FeedText("ignored");
  Step();
  EXPECT_EQ(field->text(), "") << "not focused";
  Tap(CenterOf(&box->gameObject()));
  ASSERT_TRUE(field->isFocused());
  Input::FeedText("小明ab");
  Step();
  Input::FeedKey(KeyCode::Backspace, true);
  Step();
  Input::FeedKey(KeyCode::Backspace, false);
  // Backspace left three characters, so only "cd" fits within the limit of five. The limit counts
  // characters, not bytes: the two Chinese ones alone take six bytes in UTF-8.
  Input::FeedText("cdef");
  Step();
  EXPECT_EQ(field->text(), "小明acd") << "five characters at most, cut on a character boundary";
  EXPECT_EQ(shown->text, field->text());
  // Return ends the edit: focus goes and the listener receives the final text.
  Input::FeedKey(KeyCode::Return, true);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "小明acd");
}

TEST_F(Controls, ElementTweensReachTheirValuesAndDieWithTheElement) {
  auto* canvas = MakeCanvas("Canvas");
  auto* ring = MakeImage("HoldRing", canvas);
  ring->type = ImageType::Filled;
  ring->fillAmount = 0;
  auto* group = ring->gameObject().AddComponent<CanvasGroup>();
  DOFillAmount(*ring, 0.8f, 0.5f).SetEase(Ease::Linear);
  DOFade(*group, 0, 0.5f);
  DOAnchorPos(*ring->rectTransform(), {0, 300}, 0.5f);
  StepSeconds(0.6f);
  EXPECT_NEAR(ring->fillAmount, 0.8f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0, 1e-4f);
  EXPECT_NEAR(ring->rectTransform()->anchoredPosition.y, 300, 1e-3f);

  // This fade needs a full second, so after three frames it can only be gone because its element
  // was destroyed.
  DOFade(*ring, 0, 1);
  GameObject::Destroy(&ring->gameObject());
  Step(3);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
