// Layout and hit testing: rectangles follow anchors, pivots and the canvas scale on any screen; the
// topmost raycast target under a point wins, as the groups, masks and active flags allow.
#include "tests/platform/ui/ui_test_support.h"

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using ui_test::UiFixture;

namespace {

// Compares in screen pixels with a tolerance of 0.01, so that float rounding in the scaling does
// not fail a case. EXPECT rather than ASSERT lets one failure show all four parts of the
// rectangle.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

// The scale blends the ratios to a 1280 x 720 reference as powers: for 2560 x 720 it is 2^(1 -
// match) * 1^match. At match 0.5 that gives sqrt(2) = 1.41421, where a linear blend would give
// 1.5; 640 x 720 gives sqrt(0.5) = 0.70711, not 0.75.
TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  platform::Canvas c;  // a bare component: only its settings are read here
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {{1280, 720, 0.5f, 1.0f},  {1920, 1080, 0.5f, 1.5f}, {2560, 720, 0.0f, 2.0f},
               {2560, 720, 1.0f, 1.0f},  {2560, 720, 0.5f, 1.41421f}, {640, 720, 0.5f, 0.70711f}};
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
  }
  // In this mode neither the screen size nor the match counts: the result is scaleFactor itself.
  c.scaleMode = platform::Canvas::ScaleMode::ConstantPixelSize;
  c.scaleFactor = 3.0f;
  EXPECT_FLOAT_EQ(c.ScaleFor(100, 100), 3.0f);
}

class Layout : public UiFixture {};

TEST_F(Layout, AnchorsPivotAndScaleGiveTheSameDesignOnTwoScreens) {
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* corner = MakeRect(canvas, "corner", {0, 0}, {10, 20}, {100, 50}, {0, 0});
  SceneObject* topRight = MakeRect(canvas, "topRight", {1, 1}, {-10, -10}, {200, 100}, {1, 1});
  SceneObject* inset = MakeRect(canvas, "inset", {0, 0}, {0, 0}, {-40, -40});
  auto* insetRt = inset->GetComponent<platform::RectTransform>();
  // MakeRect pins both anchors to one point, so they are spread here afterwards. With anchors on
  // opposite corners sizeDelta is added to the parent's size: 1280 - 40 = 1240 wide, centred,
  // which leaves a margin of 20 on each side.
  insetRt->anchorMin = {0, 0};
  insetRt->anchorMax = {1, 1};
  SceneObject* child = MakeRect(topRight, "child", {0.5f, 0.5f}, {0, 0}, {20, 20});
  SceneObject* moved = MakeRect(canvas, "moved", {0, 0}, {10, 20}, {100, 50}, {0, 0});
  moved->transform().SetLocalPosition({5, -5, 0});  // an extra offset in the parent's units
  SceneObject* loose = host.Create("loose");         // no RectTransform: fills its parent
  loose->transform().SetParent(&topRight->transform(), false);
  // The pivot lies at (1280 - 10, 720 - 10) = (1270, 710) and stays there while 200 x 100 grows to
  // 400 x 200 down and to the left, so the rectangle starts at (870, 510). What hangs below grows
  // with it: the 20 x 20 child becomes 40 x 40 around (1070, 610).
  topRight->transform().SetLocalScale({2, 2, 1});     // about its pivot, the top-right corner

  struct Case {
    int w, h;
    SceneObject* o;
    Rect want;
  } cases[] = {
      {1280, 720, corner, {10, 20, 100, 50}},      {1920, 1080, corner, {15, 30, 150, 75}},
      {1280, 720, topRight, {870, 510, 400, 200}}, {1920, 1080, topRight, {1305, 765, 600, 300}},
      {1280, 720, inset, {20, 20, 1240, 680}},     {1920, 1080, inset, {30, 30, 1860, 1020}},
      {1280, 720, child, {1050, 590, 40, 40}},     {1920, 1080, child, {1575, 885, 60, 60}},
      {1280, 720, moved, {15, 15, 100, 50}},       {1920, 1080, moved, {22.5f, 22.5f, 150, 75}},
      {1280, 720, loose, {870, 510, 400, 200}},
  };
  for (const Case& c : cases) {
    // No frame runs between the resize and the query, so ScreenRectOf must answer for the new size
    // at once. The wanted numbers at 1920 x 1080 are those at 1280 x 720 times 1.5.
    ui().SetScreenSize(c.w, c.h);
    ExpectRect(ui().ScreenRectOf(*c.o), c.want, c.o->name() + " at " + std::to_string(c.w));
  }
  // The same numbers come out of the drawing list.
  ui().SetScreenSize(1920, 1080);
  // Gives the corner a graphic, so that the drawing list has an entry for it to compare.
  corner->AddComponent<platform::Image>();
  Rect drawn;
  ui().ForEachDrawable([&](const platform::UiDrawable& d) {
    if (d.object == corner) drawn = d.rect;
  });
  ExpectRect(drawn, {15, 30, 150, 75}, "drawn");
}

// A RectTransform alone is not enough: with no Canvas above it the object gets the empty Rect.
TEST_F(Layout, ObjectsUnderNoCanvasHaveNoRectangle) {
  SceneObject* o = host.Create("stray");
  o->AddComponent<platform::RectTransform>();
  EXPECT_EQ(ui().ScreenRectOf(*o), Rect{});
}

class HitTesting : public UiFixture {};

TEST_F(HitTesting, LaterSiblingsAndHigherCanvasesAreOnTop) {
  SceneObject* canvas = MakeCanvas("canvas");
  // Covers x 440 to 840 and y 160 to 560; the front image covers x 590 to 790 and y 260 to 460. So
  // the centre lies in both, (460, 360) only in this one and (10, 10) in neither.
  platform::Image* back = MakeImage(canvas, "back", {0.5f, 0.5f}, {0, 0}, {400, 400});
  platform::Image* front = MakeImage(canvas, "front", {0.5f, 0.5f}, {50, 0}, {200, 200});
  const Vec2 centre{640, 360};
  EXPECT_EQ(ui().HitTest(centre), &front->gameObject());
  EXPECT_EQ(ui().HitTest({460, 360}), &back->gameObject()) << "outside the front one";
  EXPECT_EQ(ui().HitTest({10, 10}), nullptr);

  SceneObject* other = MakeCanvas("other", -1);
  // Fills the whole screen, so under the centre only the canvas order decides between it and the
  // front image.
  platform::Image* cover = MakeImage(other, "cover", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  EXPECT_EQ(ui().HitTest(centre), &front->gameObject()) << "a lower sort order is underneath";
  other->GetComponent<platform::Canvas>()->sortOrder = 1;
  EXPECT_EQ(ui().HitTest(centre), &cover->gameObject());
  other->SetActive(false);
  EXPECT_EQ(ui().HitTest(centre), &front->gameObject());
}

// Each switch is put back before the next one is tried, so that every check depends on one flag
// alone. The label is the last sibling and covers the centre throughout.
TEST_F(HitTesting, GroupsMasksTextsAndActiveFlagsDecideWhatStopsAPress) {
  SceneObject* canvas = MakeCanvas("canvas");
  platform::Image* back = MakeImage(canvas, "back", {0.5f, 0.5f}, {0, 0}, {400, 400});
  platform::Image* front = MakeImage(canvas, "front", {0.5f, 0.5f}, {0, 0}, {200, 200});
  SceneObject* label = MakeRect(canvas, "label", {0.5f, 0.5f}, {0, 0}, {300, 300});
  label->AddComponent<platform::Text>()->text = "over everything";
  const Vec2 centre{640, 360};
  EXPECT_EQ(ui().HitTest(centre), &front->gameObject()) << "texts are not raycast targets by default";

  auto* group = front->gameObject().AddComponent<platform::CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(ui().HitTest(centre), &back->gameObject());
  group->blocksRaycasts = true;
  front->raycastTarget = false;
  EXPECT_EQ(ui().HitTest(centre), &back->gameObject());
  front->raycastTarget = true;
  front->gameObject().SetActive(false);
  EXPECT_EQ(ui().HitTest(centre), &back->gameObject());
  front->gameObject().SetActive(true);

  // A mask clips its children for presses as well as for drawing.
  SceneObject* viewport = MakeRect(canvas, "viewport", {0, 0}, {0, 0}, {100, 100}, {0, 0});
  viewport->AddComponent<platform::RectMask2D>();
  // Pinned by its centre to the viewport's corner, it reaches from -150 to 150 on both axes. (120,
  // 120) is therefore inside the image but outside the 100 x 100 mask, and no other target lies
  // there.
  platform::Image* inside = MakeImage(viewport, "content", {0, 0}, {0, 0}, {300, 300});
  EXPECT_EQ(ui().HitTest({50, 50}), &inside->gameObject());
  EXPECT_EQ(ui().HitTest({120, 120}), nullptr) << "the part outside the mask is not there";
}

// Objects come in hierarchy order, and those without a graphic, the canvas and the panel, are not
// listed.
TEST_F(HitTesting, DrawingListCarriesGroupAlphaAndOrder) {
  SceneObject* canvas = MakeCanvas("canvas");
  platform::Image* a = MakeImage(canvas, "a", {0.5f, 0.5f}, {0, 0}, {10, 10});
  SceneObject* panel = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
  panel->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  platform::Image* b = MakeImage(panel, "b", {0.5f, 0.5f}, {0, 0}, {10, 10});
  b->color = {1, 0, 0, 0.8f};
  auto* t = MakeRect(panel, "t", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<platform::Text>();
  t->text = "<color=red>3</color> left";
  t->fontSize = 20.0f;
  ui().SetScreenSize(1920, 1080);
  std::vector<const platform::SceneObject*> order;
  ui().ForEachDrawable([&](const platform::UiDrawable& d) {
    order.push_back(d.object);
    if (d.object == &b->gameObject()) {
      // The image's colour arrives with the group already multiplied in: 0.8 * 0.5 = 0.4.
      EXPECT_FLOAT_EQ(d.color.a, 0.4f);
    }
    if (d.kind == platform::UiDrawable::Kind::Text) {
      // The size arrives in pixels, 20 * 1.5 on this screen, while the group's alpha is handed
      // over as a separate value.
      EXPECT_FLOAT_EQ(d.fontSizePixels, 30.0f);
      EXPECT_FLOAT_EQ(d.groupAlpha, 0.5f);
      // The run count must hold before runs()[1] is read; a failed ASSERT leaves only this lambda,
      // not the test.
      ASSERT_EQ(d.text->runs().size(), 2u);
      EXPECT_EQ(d.text->runs()[1].text, " left");
    }
  });
  EXPECT_EQ(order, (std::vector<const platform::SceneObject*>{&a->gameObject(), &b->gameObject(), &t->gameObject()}));
}
