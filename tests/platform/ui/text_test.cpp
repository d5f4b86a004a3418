/*
 * Checks how Text parses tags, obtains glyphs, finds the link under a point and wraps lines.
 * Parsing, glyph and wrapping tests use a bare Text without a game object, while the link test
 * needs a box on a canvas because it works in screen pixels. Expected positions and widths come
 * from PreferredSize, so no glyph width is written into the tests.
 */
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_font.h"
#include "ui_fixture.h"

using namespace engine;
using testing_support::UIScene;

namespace {

class TextTest : public UIScene {};

// What a game component does with links: asks the text which one a tap hit.
class LinkRecorder : public Component, public PointerClickHandler {
 public:
  std::vector<std::string> opened;
  void OnPointerClick(const PointerEventData& data) override {
    // Off a link the result is an empty string, so such taps leave no entry.
    std::string link = GetComponent<Text>()->FindLinkAt(data.position);
    if (!link.empty()) opened.push_back(link);
  }
};

TEST_F(TextTest, RichTextTagsBecomeRunsAndBrokenTagsStayText) {
  Text t;
  t.color = Color::white();
  // Mixes a bold run nested in a colour, a link, a colour value that cannot be read and an unknown
  // tag. The space between the colour and the link is a run of its own, which makes six.
  t.text = "a<color=#FF0000>red<b>bold</b></color> <link=\"p\">x</link><color=nope>y<z>";
  auto runs = t.ParseRuns();
  // Fatal on purpose: the lines below index the runs.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "red");
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(runs[1].bold);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[3].color, Color::white()) << "</color> restores the text colour";
  EXPECT_EQ(runs[4].link, "p");
  EXPECT_EQ(runs[5].text, "<color=nope>y<z>");
  EXPECT_EQ(runs[5].link, "");
  EXPECT_EQ(t.plainText(), "aredbold x<color=nope>y<z>");
  t.richText = false;
  EXPECT_EQ(t.plainText(), t.text);
}

TEST_F(TextTest, EveryCaptionCharacterHasAGlyph) {
  ASSERT_TRUE(UIFont::Build());
  const char* captions[] = {"关卡 12", "加载中：{0}%", "隐私政策", "用户协议", "Level 3 — Next!", "继续游戏？"};
  for (const char* caption : captions)
    for (uint32_t c : UIFont::Decode(caption)) EXPECT_TRUE(UIFont::HasGlyph(c)) << caption << " U+" << std::hex << c;
  UIFont::AddGlyphs("鑫");
  EXPECT_TRUE(UIFont::HasGlyph(0x946B)) << "characters added later rebuild the atlas";

  // A text showing a character nobody announced gets it from the next frame on.
  Text t;
  t.text = "璨";
  EXPECT_FALSE(UIFont::HasGlyph(0x74A8));
  // Measuring is enough to announce the character; the frame that follows puts it in the atlas.
  t.PreferredSize();
  Step();
  EXPECT_TRUE(UIFont::HasGlyph(0x74A8));
}

TEST_F(TextTest, LinkHitTestFindsTheTappedWord) {
  auto* canvas = MakeCanvas("Credits");
  auto* text = MakeBox("Policy", canvas, {0.5f, 0.5f}, {1000, 100})->gameObject().AddComponent<Text>();
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = true;
  text->text = "Read the <link=\"privacy\">policy</link>";
  auto* recorder = text->gameObject().AddComponent<LinkRecorder>();

  Rect r = text->rectTransform()->screenRect();
  float scale = canvas->GetComponent<Canvas>()->scaleFactor();
  Text prefix;
  prefix.fontSize = 60;
  prefix.text = "Read the ";
  // Left alignment puts the link one prefix width from the box's left edge. The width is in canvas
  // units, so the scale turns it into pixels, and the extra 20 units step past the edge of the
  // first letter.
  float linkStart = prefix.PreferredSize().x * scale;
  Vector2 onLink{r.x + linkStart + 20 * scale, r.center().y};
  EXPECT_EQ(text->FindLinkAt(onLink), "privacy");
  EXPECT_EQ(text->FindLinkAt({r.x + 10 * scale, r.center().y}), "");
  EXPECT_EQ(text->FindLinkAt({onLink.x, r.y + r.height * 2}), "") << "above the line";

  Tap(onLink);
  Tap({r.x + 10 * scale, r.center().y});
  // Two taps but one entry, because the second lands on "Read".
  EXPECT_EQ(recorder->opened, (std::vector<std::string>{"privacy"}));

  // Right to left, the first character sits at the right end.
  text->isRightToLeftText = true;
  text->alignment = TextAnchor::MiddleRight;
  text->text = "<link=\"privacy\">policy</link> read";
  EXPECT_EQ(text->FindLinkAt({r.x + r.width - 10 * scale, r.center().y}), "privacy");
  text->isRightToLeftText = false;
  // Left to right, the same spot holds the end of "read", which is outside the link.
  EXPECT_EQ(text->FindLinkAt({r.x + r.width - 10 * scale, r.center().y}), "");

  // Words follow a box whose pivot moved (the same size, another place) and text added at the end.
  text->alignment = TextAnchor::MiddleLeft;
  text->text = "Read the <link=\"privacy\">policy</link>";
  EXPECT_EQ(text->FindLinkAt(onLink), "privacy");
  // Moving the pivot from the middle to the left edge shifts the 1000-unit box right by 500.
  text->rectTransform()->pivot = {0, 0.5f};
  Rect moved = text->rectTransform()->screenRect();
  EXPECT_EQ(text->FindLinkAt({moved.x + linkStart + 20 * scale, moved.center().y}), "privacy");
  text->text += " or the <link=\"terms\">terms</link>";
  // The prefix holds the visible text only, without tags, since tags take no width.
  prefix.text = "Read the policy or the ";
  EXPECT_EQ(text->FindLinkAt({moved.x + prefix.PreferredSize().x * scale + 20 * scale, moved.center().y}), "terms");
}

TEST_F(TextTest, WrapsLatinAtSpacesAndChineseAnywhere) {
  Text t;
  t.fontSize = 40;
  t.text = "one two three";
  float one = t.PreferredSize().y;
  float wide = t.PreferredSize().x;
  EXPECT_NEAR(t.PreferredSize(wide * 0.6f).y, 2 * one, 1e-3f);
  t.text = "继续游戏继续游戏";
  float cjk = t.PreferredSize().x;
  // The second half repeats the first, so half the width holds four characters; the extra unit
  // absorbs rounding.
  EXPECT_NEAR(t.PreferredSize(cjk / 2 + 1).y, 2 * one, 1e-3f);
  t.text = "a\nb";
  EXPECT_NEAR(t.PreferredSize().y, 2 * one, 1e-3f);
}

}  // namespace
