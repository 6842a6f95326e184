// Layout groups, content size fitters, scroll views that snap to pages, and masks: where the children of
// a group land, how a carousel settles after a drag or a flick, and that what a mask clips away can be
// neither seen nor pressed.
#include "tests/platform/ui/ui_test_support.h"

#include <functional>

#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

using platform::ContentSizeFitter;
using platform::GridLayoutGroup;
using platform::HorizontalLayoutGroup;
using platform::Rect;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vec2;
using platform::VerticalLayoutGroup;
using ui_test::UiFixture;

namespace {

// A 400 x 200 group in the middle of the 1280 x 720 screen (one unit a pixel): its upper left corner is
// (440, 460) in screen pixels.
constexpr float kLeft = 440.0f, kTop = 460.0f;

// Measured downwards because layout is easier to read that way; the test converts from screen
// pixels, whose y grows upwards.
struct Expected {
  float x, top, w, h;  // pixels from the group's left edge and down from its top edge
};

struct GroupCase {
  const char* what;
  std::function<void(SceneObject&)> add;  // puts the group on the object
  // Sizes the children are made with. In the grid cases they are 1 x 1, so a child of the expected
  // size must have got it from cellSize.
  std::vector<Vec2> children;
  // One entry per child, in the order the children were added, not in the order they appear on
  // screen.
  std::vector<Expected> expected;
};

class LayoutGroups : public UiFixture {
 protected:
  LayoutGroups() { canvas = MakeCanvas("canvas"); }

  SceneObject* canvas = nullptr;
  // Numbers the groups so that their names, and those of their children, differ within a test.
  int made = 0;

  SceneObject* Group(const GroupCase& c) {
    SceneObject* g = MakeRect(canvas, "group" + std::to_string(made++), {0.5f, 0.5f}, {0, 0}, {400, 200});
    c.add(*g);
    // The children all start on the group's centre, so any other place they end up in is the
    // layout's work.
    for (size_t i = 0; i < c.children.size(); ++i)
      MakeImage(g, g->name() + "_" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, c.children[i]);
    return g;
  }
};

// Wraps a setup function for group type G so that cases with different group types fit one table.
// G has to be named by the caller because it can't be deduced from a lambda.
template <class G>
std::function<void(SceneObject&)> With(std::function<void(G&)> set) {
  return [set](SceneObject& o) { set(*o.AddComponent<G>()); };
}

}  // namespace

TEST_F(LayoutGroups, ChildrenLandWherePaddingSpacingAndAlignmentPutThem) {
  const std::vector<GroupCase> cases = {
      {"a row from the upper left, inside the padding, spaced",
       With<HorizontalLayoutGroup>([](auto& g) {
         // The padding order is left, right, top, bottom. The first child therefore starts at 10
         // across and 20 down, and the second at 10 + 100 + 5 = 115.
         g.padding = {10, 0, 20, 0};
         g.spacing = 5;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       }),
       {{100, 50}, {60, 40}},
       {{10, 20, 100, 50}, {115, 20, 60, 40}}},
      {"a row in the middle",
       With<HorizontalLayoutGroup>([](auto& g) {
         // The row is 100 + 5 + 60 = 165 wide, so it starts at (400 - 165) / 2 = 117.5. Each child
         // is centred vertically by its own height: 75 down for 50, 80 for 40.
         g.spacing = 5;
         g.childAlignment = TextAnchor::MiddleCenter;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       }),
       {{100, 50}, {60, 40}},
       {{117.5f, 75, 100, 50}, {222.5f, 80, 60, 40}}},
      {"a row that sizes its children to share the whole group",
       With<HorizontalLayoutGroup>([](auto& g) {
         // The children and the gap take 170 of 400. Half of the spare 230 goes to each child,
         // giving 215 and 175, and the second starts at 215 + 10 = 225. Expansion isn't set here,
         // so this relies on it being on by default.
         g.spacing = 10;
         g.childControlWidth = g.childControlHeight = true;
       }),
       {{100, 50}, {60, 40}},
       {{0, 0, 215, 200}, {225, 0, 175, 200}}},  // preferred sizes plus equal shares of the spare 230
      {"a row that expands the slots but keeps the children's sizes, centred in them",
       With<HorizontalLayoutGroup>([](auto& g) {
         // The spare 200 makes two slots of 200; a child of 100 centred in its slot starts at 50
         // and at 250.
         g.childAlignment = TextAnchor::UpperCenter;
         g.childForceExpandHeight = false;
       }),
       {{100, 50}, {100, 50}},
       {{50, 0, 100, 50}, {250, 0, 100, 50}}},
      {"a row laid out from the right",
       With<HorizontalLayoutGroup>([](auto& g) {
         // Only the order is reversed: the second child comes first at 0 and the first follows at
         // 60. The row is still packed against the left edge.
         g.reverseArrangement = true;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       }),
       {{100, 50}, {60, 40}},
       {{60, 0, 100, 50}, {0, 0, 60, 40}}},
      {"a column at the lower right",
       With<VerticalLayoutGroup>([](auto& g) {
         // With 8 of padding on the right, the children start at 400 - 8 - 100 = 292 and 400 - 8 -
         // 60 = 332. The column is 50 + 6 + 40 = 96 high and ends 4 above the bottom, so it begins
         // at 100.
         g.padding = {0, 8, 0, 4};
         g.spacing = 6;
         g.childAlignment = TextAnchor::LowerRight;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       }),
       {{100, 50}, {60, 40}},
       {{292, 100, 100, 50}, {332, 156, 60, 40}}},
      {"a grid of three columns, row by row",
       With<GridLayoutGroup>([](auto& g) {
         g.padding = {5, 0, 5, 0};
         g.cellSize = {100, 50};
         g.spacing = {10, 10};
         g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g.constraintCount = 3;
       }),
       {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
       {{5, 5, 100, 50}, {115, 5, 100, 50}, {225, 5, 100, 50}, {5, 65, 100, 50}}},
      {"a grid of two rows, column by column from the lower right",
       With<GridLayoutGroup>([](auto& g) {
         // Three cells in two rows need two columns, a block of 200 x 100 that childAlignment puts
         // at the upper right. Filling starts at the block's own lower right cell (300, 50), goes
         // up to (300, 0), then moves one column left.
         g.cellSize = {100, 50};
         g.startCorner = GridLayoutGroup::Corner::LowerRight;
         g.startAxis = GridLayoutGroup::Axis::Vertical;
         g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
         g.constraintCount = 2;
         g.childAlignment = TextAnchor::UpperRight;
       }),
       {{1, 1}, {1, 1}, {1, 1}},
       {{300, 50, 100, 50}, {300, 0, 100, 50}, {200, 50, 100, 50}}},
      {"a flexible grid: as many columns as fit, the block centred",
       With<GridLayoutGroup>([](auto& g) {
         // Three columns need 3 * 120 + 2 * 20 = 400, which just fits. The two rows are 130 high,
         // so the block starts at (200 - 130) / 2 = 35 and the second row at 35 + 70 = 105.
         g.cellSize = {120, 60};
         g.spacing = {20, 10};
         g.childAlignment = TextAnchor::MiddleCenter;
       }),
       {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
       {{0, 35, 120, 60}, {140, 35, 120, 60}, {280, 35, 120, 60}, {0, 105, 120, 60}}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* g = Group(c);
    ui().UpdateLayout();
    const auto kids = g->transform().children();
    // This has to stop the test on a mismatch, because the loop below indexes `expected` by child.
    ASSERT_EQ(kids.size(), c.expected.size());
    for (size_t i = 0; i < kids.size(); ++i) {
      const Rect r = ui().ScreenRectOf(kids[i]->gameObject());
      const Expected& e = c.expected[i];
      EXPECT_NEAR(r.x - kLeft, e.x, 1e-3f) << "child " << i;
      EXPECT_NEAR(kTop - r.yMax(), e.top, 1e-3f) << "child " << i;
      EXPECT_NEAR(r.width, e.w, 1e-3f) << "child " << i;
      EXPECT_NEAR(r.height, e.h, 1e-3f) << "child " << i;
    }
    // All groups share the canvas and the same spot, so a finished one is switched off before the
    // next case is laid out.
    g->SetActive(false);
  }
}

TEST_F(LayoutGroups, AFlexibleGridCentresItsBlockOfCells) {
  // Three 130-unit columns with 20 between do not fit 400 units: two do, 280 wide, so 60 either side.
  GroupCase c{"", With<GridLayoutGroup>([](auto& g) {
                g.cellSize = {130, 60};
                g.spacing = {20, 10};
                g.childAlignment = TextAnchor::UpperCenter;
              }),
              {{1, 1}, {1, 1}, {1, 1}}, {}};
  SceneObject* g = Group(c);
  ui().UpdateLayout();
  const auto kids = g->transform().children();
  EXPECT_NEAR(ui().ScreenRectOf(kids[0]->gameObject()).x - kLeft, 60.0f, 1e-3f);
  EXPECT_NEAR(ui().ScreenRectOf(kids[1]->gameObject()).x - kLeft, 210.0f, 1e-3f);
  // The single cell of the second row lines up with the first column; the block is centred as a
  // whole, not row by row.
  EXPECT_NEAR(ui().ScreenRectOf(kids[2]->gameObject()).x - kLeft, 60.0f, 1e-3f);
  EXPECT_NEAR(kTop - ui().ScreenRectOf(kids[2]->gameObject()).yMax(), 70.0f, 1e-3f);
}

TEST_F(LayoutGroups, AContentSizeFitterGrowsAListWithItsRowsAndAHiddenRowLeavesNoGap) {
  // Anchor and pivot are both at the top, so the list, made with no height, grows downwards from
  // the top of the screen at y 720.
  SceneObject* list = MakeRect(canvas, "list", {0.5f, 1.0f}, {0, 0}, {300, 0}, {0.5f, 1.0f});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 10, 10};
  v->spacing = 10;
  v->childControlHeight = false;
  v->childForceExpandHeight = false;
  auto* fit = list->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<SceneObject*> rows;
  for (int i = 0; i < 5; ++i) {
    MakeImage(list, "row" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {300, 40});
    rows.push_back(host.scenes().Find("row" + std::to_string(i)));
  }
  EXPECT_GT(ui().UpdateLayout(), 0);
  EXPECT_NEAR(ui().ScreenRectOf(*list).height, 10 + 5 * 40 + 4 * 10 + 10, 1e-3f);
  // Every row above takes 40 plus a gap of 10, so the last row's lower edge is 10 + 200 + 40 = 250
  // below the top, at y 470.
  EXPECT_NEAR(ui().ScreenRectOf(*rows[4]).y, 720.0f - (10 + 4 * 50 + 40), 1e-3f);
  // UpdateLayout returns how much it changed. A second pass with nothing altered must give 0, so
  // the group and the fitter may not keep undoing each other's sizes.
  EXPECT_EQ(ui().UpdateLayout(), 0) << "nothing moved, nothing rewritten";

  rows[1]->SetActive(false);
  ui().UpdateLayout();
  EXPECT_NEAR(ui().ScreenRectOf(*list).height, 10 + 4 * 40 + 3 * 10 + 10, 1e-3f);
  // The third row moves up into the second slot, 10 + 50 = 60 below the top.
  EXPECT_NEAR(ui().ScreenRectOf(*rows[2]).yMax(), 720.0f - (10 + 50), 1e-3f);
}

// ---------------------------------------------------------------------------------------------------
// Pages

namespace {

class Pages : public UiFixture {
 protected:
  // A 400 x 200 carousel in the middle of the screen with four 400-wide pages side by side; page 1
  // holds a button in its middle.
  Pages() {
    SceneObject* canvas = MakeCanvas("canvas");
    view = MakeRect(canvas, "view", {0.5f, 0.5f}, {0, 0}, {400, 200});
    view->AddComponent<platform::Image>();
    view->AddComponent<platform::Mask>()->showMaskGraphic = false;
    // Fixed to the view's left edge with no width of its own: the row and the fitter make it 4 *
    // 400 = 1600 wide, and anchorMax below stretches it to the view's height. With the pivot on
    // the left it grows to the right, so page 0 stays in the view.
    content = MakeRect(view, "content", {0, 0}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* rt = content->GetComponent<platform::RectTransform>();
    rt->anchorMax = {0, 1};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
      SceneObject* page = MakeRect(content, "page" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {400, 200});
      page->AddComponent<platform::Image>();
    }
    MakeImage(host.scenes().Find("page1"), "play", {0.5f, 0.5f}, {0, 0}, {120, 80});
    auto* button = host.scenes().Find("play")->AddComponent<platform::Button>();
    button->AddListener([this] { ++clicks; });
    scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->snapToPages = true;
    scroll->AddPageListener([this](int p) { changes.push_back(p); });
  }

  // Content's left edge relative to the view's, in pixels.
  float Offset() { return ui().ScreenRectOf(*content).x - ui().ScreenRectOf(*view).x; }

  // A finger goes down at x and moves by `steps` (pixels per 1/60 s frame), then lifts where it is.
  void Drag(float x, const std::vector<float>& steps) {
    const float y = 360.0f;
    input().FeedTouch(0, platform::TouchAction::Down, {x, y});
    host.Step(1, 1.0f / 60.0f);
    for (float s : steps) {
      x += s;
      input().FeedTouch(0, platform::TouchAction::Move, {x, y});
      host.Step(1, 1.0f / 60.0f);
    }
    input().FeedTouch(0, platform::TouchAction::Up, {x, y});
    host.Step(1, 1.0f / 60.0f);
  }
  // Has to last longer than the snap animation; the paging test checks isSettling after it.
  void Settle() { host.StepSeconds(0.6f); }

  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  platform::ScrollRect* scroll = nullptr;
  std::vector<int> changes;
  int clicks = 0;
};

// The still frames keep the finger down without moving, which lets its speed die away before the
// release.
std::vector<float> Repeat(float step, int frames, int stillFrames = 0) {
  std::vector<float> v(static_cast<size_t>(frames), step);
  v.insert(v.end(), static_cast<size_t>(stillFrames), 0.0f);
  return v;
}

}  // namespace

TEST_F(Pages, AReleaseSettlesOnTheNearestPageAndAFlickTurnsExactlyOne) {
  struct Case {
    const char* what;
    int startPage;
    std::vector<float> steps;  // pixels per frame
    int page;
  };
  // Half a page is 200 pixels. Slow drags go by distance: 5 * 30 = 150 returns, 5 * 50 = 250 goes
  // on. Quick ones go by direction: 20 * 3 = 60 pixels are enough to turn a page. The long drag
  // covers 40 * 17 = 680, past page 1, and settles on page 2.
  const std::vector<Case> cases = {
      {"a slow drag less than half a page comes back", 0, Repeat(-5, 30, 10), 0},
      {"a slow drag past half a page goes on", 0, Repeat(-5, 50, 10), 1},
      {"a slow drag back past half a page returns", 2, Repeat(5, 50, 10), 1},
      {"a quick short flick turns one page", 1, Repeat(-20, 3), 2},
      {"a long quick drag goes on to the page after the one it passed", 0, Repeat(-40, 17), 2},
      {"a flick the other way turns back one page", 2, Repeat(20, 3), 1},
      {"a flick past the first page stays on it", 0, Repeat(20, 3), 0},
      {"a drag that stops before the release is no flick", 1, Repeat(-20, 3, 12), 1},
      {"a flick past the last page stays on it", 3, Repeat(-20, 3), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scroll->SetPage(c.startPage);
    // No frame has run since SetPage, so it moves the content at once instead of easing it there.
    EXPECT_NEAR(Offset(), -400.0f * static_cast<float>(c.startPage), 1e-3f);
    // Drops whatever SetPage reported, so that only the drag's own reports are counted.
    changes.clear();
    Drag(640, c.steps);
    // The target page is known on release, before the content has come to rest on it.
    EXPECT_EQ(scroll->currentPage(), c.page);
    Settle();
    EXPECT_FALSE(scroll->isSettling());
    EXPECT_NEAR(Offset(), -400.0f * static_cast<float>(c.page), 1e-3f) << "the page stands in the view";
    if (c.page != c.startPage) EXPECT_EQ(changes, (std::vector<int>{c.page})) << "one report of the new page";
    else EXPECT_TRUE(changes.empty());
  }
}

TEST_F(Pages, PagesTurnByOperationOnTheUnscaledClockAndTheDragStopsAtTheEnds) {
  host.engine().clock().SetTimeScale(0.0f);  // paused: the carousel still moves
  scroll->NextPage();
  EXPECT_EQ(scroll->currentPage(), 1);
  EXPECT_TRUE(scroll->isSettling());
  // One frame of 0.1 s is short enough to catch the content between the two pages.
  host.Step(1, 0.1f);
  EXPECT_LT(Offset(), 0.0f);
  EXPECT_GT(Offset(), -400.0f) << "eased, not jumped";
  Settle();
  EXPECT_NEAR(Offset(), -400.0f, 1e-3f);
  scroll->GoToPage(9);
  Settle();
  EXPECT_EQ(scroll->currentPage(), 3) << "clamped to the last page";
  scroll->NextPage();
  // Without wrapping, the last page stays, and nothing is reported: the list of changes below has
  // a single 3 before the 0.
  EXPECT_EQ(scroll->currentPage(), 3);
  scroll->wrapPages = true;
  scroll->NextPage();
  EXPECT_EQ(scroll->currentPage(), 0);
  // Called while the turn to page 0 is still under way: it counts from the page being headed for,
  // so it wraps back to 3.
  scroll->PreviousPage();
  EXPECT_EQ(scroll->currentPage(), 3);
  Settle();
  EXPECT_EQ(changes, (std::vector<int>{1, 3, 0, 3}));

  Drag(640, Repeat(-30, 10, 10));  // towards a fifth page there is not
  // Checked without settling first: the content already stands on the last page when the finger
  // lifts. wrapPages is still on, yet a drag doesn't wrap.
  EXPECT_NEAR(Offset(), -1200.0f, 1e-3f);
}

TEST_F(Pages, AButtonTheMaskClipsAwayCannotBePressedNorIsItDrawn) {
  // On page 0 the button of page 1 sits 400 pixels right of the view's centre: on screen, outside the mask.
  const Vec2 shifted{640 + 400, 360}, centre{640, 360};
  ASSERT_NEAR(ui().ScreenRectOf(*host.scenes().Find("play")).center().x, shifted.x, 1e-3f);
  // The view covers x 440 to 840, so a tap at 1040 is on the button's own rectangle but outside
  // the mask.
  Tap(shifted);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui().HitTest(shifted), nullptr);
  bool drawnView = false, drawnPlay = false;
  ui().ForEachDrawable([&](const platform::UiDrawable& d) {
    if (d.object == view) drawnView = true;
    if (d.object->name() == "play") {
      drawnPlay = true;
      // The button is still listed as a drawable, and the clip rectangle is what removes it: the
      // button spans x 980 to 1100 while the clip ends at 840.
      EXPECT_TRUE(d.clipped);
      EXPECT_EQ(d.clip, ui().ScreenRectOf(*view)) << "clipped to the view";
    }
  });
  EXPECT_FALSE(drawnView) << "showMaskGraphic false hides the mask's own image";
  EXPECT_TRUE(drawnPlay);

  // Moves the content 400 to the left, which brings the same button to the view's centre. The
  // earlier miss was therefore due to the mask and not to the button.
  scroll->SetPage(1);
  Tap(centre);
  EXPECT_EQ(clicks, 1) << "in the view it presses";
}
