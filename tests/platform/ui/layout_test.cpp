/*
 * Checks where anchors, offsets, scale and layout groups put boxes, against rectangles worked out
 * by hand. The first two tests read the rectangles straight after a change, while those with
 * groups call UI::UpdateLayout first, because a group moves its children only in a layout pass.
 * Rectangles start at their bottom-left corner with y upwards, so the top edge of a row is y +
 * height. Canvas rectangles are in canvas units, and screen rectangles are those times the canvas
 * scale.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

using namespace engine;
using testing_support::UIScene;

namespace {

class AnchoredLayout : public UIScene {};

void ExpectRect(const Rect& r, Rect e, const char* what) {
  EXPECT_NEAR(r.x, e.x, 0.01f) << what;
  EXPECT_NEAR(r.y, e.y, 0.01f) << what;
  EXPECT_NEAR(r.width, e.width, 0.01f) << what;
  EXPECT_NEAR(r.height, e.height, 0.01f) << what;
}

// The same tree at the default portrait window and at a wide one: the reference box stays whole, so on the
// wide window the canvas grows sideways (1920 units high, 2400 wide at 1280x1024).
TEST_F(AnchoredLayout, CornersCentreAndStretchAtTwoWindowSizes) {
  auto* canvas = MakeCanvas("Canvas");
  auto* corner = MakeBox("Corner", canvas, {1, 0}, {200, 100}, {-40, 40});
  corner->pivot = {1, 0};
  auto* centre = MakeBox("Centre", canvas, {0.5f, 0.5f}, {300, 300});
  auto* panel = MakeBox("Panel", canvas);
  panel->Stretch({20, 20}, {-20, -20});
  auto* child = MakeBox("TopOfPanel", &panel->gameObject(), {0.5f, 1}, {100, 50}, {0, -10});
  child->pivot = {0.5f, 1};

  struct Case {
    int w, h;
    float scale;
    // Screen pixels. For the corner box in the small window, the canvas is 540 / 0.5 = 1080 wide,
    // the bottom-right pivot sits at 1080 - 40 = 1040, the left edge at 840, and half of that is
    // 420.
    Rect corner, centre, panel, child;
  } cases[] = {
      {540, 960, 0.5f, {420, 20, 100, 50}, {195, 405, 150, 150}, {10, 10, 520, 940}, {245, 920, 50, 25}},
      {1280, 1024, 1024.0f / 1920.0f,
       {2160 * 1024.0f / 1920, 40 * 1024.0f / 1920, 200 * 1024.0f / 1920, 100 * 1024.0f / 1920},
       {560, 432, 160, 160},
       {20 * 1024.0f / 1920, 20 * 1024.0f / 1920, 2360 * 1024.0f / 1920, 1880 * 1024.0f / 1920},
       {1150 * 1024.0f / 1920, 1840 * 1024.0f / 1920, 100 * 1024.0f / 1920, 50 * 1024.0f / 1920}},
  };
  for (const Case& c : cases) {
    // No layout pass or frame runs between the resize and the reads, so the scale and the
    // rectangles must follow the new size on demand.
    SetScreen(c.w, c.h);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
    ExpectRect(corner->screenRect(), c.corner, "bottom-right corner");
    ExpectRect(centre->screenRect(), c.centre, "centre");
    ExpectRect(panel->screenRect(), c.panel, "stretched panel");
    ExpectRect(child->screenRect(), c.child, "child at the panel's top");
  }
}

TEST_F(AnchoredLayout, OffsetsMoveTheEdgesAndScaleTurnsAboutThePivot) {
  auto* canvas = MakeCanvas("Canvas");
  auto* box = MakeBox("Box", canvas, {0, 0}, {100, 100}, {100, 100});
  // Both anchors are at the canvas's bottom-left corner, so the offsets are plain canvas
  // coordinates of the box's corners: 300 - 10 = 290 wide and 400 - 20 = 380 high. Setting the
  // second offset must leave the first edge alone.
  box->SetOffsetMin({10, 20});
  box->SetOffsetMax({300, 400});
  EXPECT_EQ(box->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(box->offsetMax(), (Vector2{300, 400}));
  ExpectRect(box->canvasRect(), {10, 20, 290, 380}, "after the offsets");

  // The offsets above changed position and size, so both are set again before scaling. With the
  // pivot at the origin, the bottom-left corner stays put and 100 x 100 becomes 200 x 50.
  box->pivot = {0, 0};
  box->anchoredPosition = {0, 0};
  box->sizeDelta = {100, 100};
  box->transform().SetLocalScale({2, 0.5f, 1});
  ExpectRect(box->canvasRect(), {0, 0, 200, 50}, "scaled about the bottom-left pivot");
  // The point tested is the pivot itself, the one spot a collapsed box still occupies.
  box->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(box->ContainsScreenPoint({0, 0})) << "a box scaled to nothing catches nothing";
}

TEST_F(AnchoredLayout, VerticalGroupStacksChildrenAndTheFitterSizesTheGroup) {
  auto* canvas = MakeCanvas("Canvas");
  auto* list = MakeBox("List", canvas, {0.5f, 1}, {400, 10});
  list->pivot = {0.5f, 1};
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  // The last two values are the top (20) and bottom (30) padding. The 10s at the sides leave 400 -
  // 20 = 380 for each row.
  group->padding = {10, 10, 20, 30};
  group->spacing = 5;
  group->childControlWidth = true;
  list->gameObject().AddComponent<ContentSizeFitter>();
  RectTransform* rows[] = {MakeBox("A", &list->gameObject(), {}, {50, 100}), MakeBox("B", &list->gameObject(), {}, {50, 60}),
                           MakeBox("Hidden", &list->gameObject(), {}, {50, 500}),
                           MakeBox("C", &list->gameObject(), {}, {50, 40})};
  // The hidden row is 500 high, far more than the others, so counting it or its spacing would show
  // in the total below.
  rows[2]->gameObject().SetActive(false);
  UI::UpdateLayout();

  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 5 + 60 + 5 + 40 + 30);
  Rect l = list->canvasRect();
  float top = l.y + l.height - 20;
  // B starts 100 + 5 below A, and C another 60 + 5 lower. The 0 only holds the hidden row's place,
  // and the loop skips index 2.
  float expectedTops[] = {top, top - 105, 0, top - 170};
  for (int i : {0, 1, 3}) {
    Rect r = rows[i]->canvasRect();
    EXPECT_NEAR(r.y + r.height, expectedTops[i], 1e-3f) << i;
    EXPECT_NEAR(r.x, l.x + 10, 1e-3f) << i;
    EXPECT_NEAR(r.width, 380, 1e-3f) << "the group controls the width";
  }
}

TEST_F(AnchoredLayout, GridFillsRowsFromTheTopLeft) {
  auto* canvas = MakeCanvas("Canvas");
  auto* grid = MakeBox("Cards", canvas, {0.5f, 0.5f}, {700, 1000});
  auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
  layout->cellSize = {200, 300};
  layout->spacing = {20, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeBox("Card", &grid->gameObject()));
  UI::UpdateLayout();

  // Three columns need 3 * 200 + 2 * 20 = 640, while a fourth would need 860.
  EXPECT_EQ(layout->ColumnCount(), 3) << "three 200-wide cells and two gaps fit in 700";
  Rect g = grid->canvasRect();
  for (int i = 0; i < 5; ++i) {
    Rect r = cells[i]->canvasRect();
    EXPECT_NEAR(r.x, g.x + (i % 3) * 220, 1e-3f) << i;
    // One step is a cell plus its gap: 220 across and 310 down. Card 4 is in column 1 of row 1, so
    // its left edge is at 220 and its top 310 below the grid's top.
    EXPECT_NEAR(r.y + r.height, g.y + g.height - (i / 3) * 310, 1e-3f) << i;
    EXPECT_NEAR(r.width, 200, 1e-3f);
  }
  // A positive count takes the place of the fitted three columns, so card 2 moves from the end of
  // the first row to the start of the second.
  layout->constraintCount = 2;
  UI::UpdateLayout();
  EXPECT_NEAR(cells[2]->canvasRect().x, g.x, 1e-3f) << "third card starts the second row";
}

// The outer list is built first, so the order the groups were made in would place it before its inner list
// has its final height: one pass must size the inner one first.
TEST_F(AnchoredLayout, NestedListIsSizedBeforeTheListAroundItPlacesIt) {
  auto* canvas = MakeCanvas("Canvas");
  auto* outer = MakeBox("Outer", canvas, {0.5f, 1}, {400, 10});
  outer->pivot = {0.5f, 1};
  outer->gameObject().AddComponent<VerticalLayoutGroup>();
  outer->gameObject().AddComponent<ContentSizeFitter>();
  auto* inner = MakeBox("Inner", &outer->gameObject(), {}, {400, 10});
  inner->gameObject().AddComponent<VerticalLayoutGroup>();
  inner->gameObject().AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 3; ++i) MakeBox("Row", &inner->gameObject(), {}, {400, 50});
  auto* footer = MakeBox("Footer", &outer->gameObject(), {}, {400, 30});
  UI::UpdateLayout();

  EXPECT_NEAR(inner->rect().height, 150, 1e-3f);
  // The inner list's three rows of 50 plus the footer's 30. Had the outer list used the inner
  // one's starting height of 10, the total would be 40.
  EXPECT_NEAR(outer->rect().height, 180, 1e-3f);
  Rect o = outer->canvasRect();
  EXPECT_NEAR(footer->canvasRect().y, o.y, 1e-3f) << "the footer sits below the whole inner list";
}

TEST_F(AnchoredLayout, OnlyEnabledGroupsOnActiveObjectsUnderAnActiveCanvasRun) {
  struct Case {
    const char* what;
    // Each case gets all three objects and breaks just one link of the chain. The lambdas capture
    // nothing, which lets them convert to a plain function pointer.
    void (*breakIt)(GameObject& canvas, GameObject& list, VerticalLayoutGroup& group);
  } cases[] = {
      {"group disabled", [](GameObject&, GameObject&, VerticalLayoutGroup& g) { g.SetEnabled(false); }},
      {"list inactive", [](GameObject&, GameObject& l, VerticalLayoutGroup&) { l.SetActive(false); }},
      {"canvas inactive", [](GameObject& c, GameObject&, VerticalLayoutGroup&) { c.SetActive(false); }},
      {"canvas disabled",
       [](GameObject& c, GameObject&, VerticalLayoutGroup&) { c.GetComponent<Canvas>()->SetEnabled(false); }},
      {"list moved out of the canvas",
       [](GameObject&, GameObject& l, VerticalLayoutGroup&) { l.transform().SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    auto* canvas = MakeCanvas("Canvas");
    auto* list = MakeBox("List", canvas, {0.5f, 0.5f}, {400, 400});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // The row starts with its anchors at 0.5 and a group that places it moves them to 0, so
    // anchorMin.x tells whether the pass touched it.
    auto* row = MakeBox("Row", &list->gameObject(), {0.5f, 0.5f}, {100, 50});
    c.breakIt(*canvas, list->gameObject(), *group);
    UI::UpdateLayout();
    EXPECT_EQ(row->anchorMin.x, 0.5f) << c.what << ": the row is left where it was";

    // Undone, the same group places the row at the top left again.
    group->SetEnabled(true);
    // Everything is restored whichever case ran, so one block undoes all five.
    list->gameObject().SetActive(true);
    canvas->SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    list->transform().SetParent(&canvas->transform());
    UI::UpdateLayout();
    EXPECT_EQ(row->anchorMin.x, 0.0f) << c.what << ": placed once undone";
    // Each case builds its own tree, so the old canvas is destroyed and a frame is run before the
    // next one starts.
    GameObject::Destroy(canvas);
    Step();
  }
}

}  // namespace
