// The interface as paint operations: coordinates flipped to the window's, fills, sprite shapes (the scope
// mask), texts with their colour runs, button tints, clipping, and the immediate-mode drawings on top.
#include "app/scene_view/ui_paint_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_host.h"

namespace {

using Kind = app::UiPaintOp::Kind;
using platform::SceneObject;

// Draws a crosshair and a label in its repaint, as the rifle's crosshair does.
class CrosshairPainter : public platform::Behaviour {
 public:
  void OnGUI() override {
    platform::Gui::DrawTexture({600, 320, 80, 80}, "crosshair", {1, 0, 0, 1});
    // The colour tags split this label into two runs, "120" and " m"; no empty run is made for the
    // tag at the very start.
    platform::Gui::Label({0, 0, 200, 30}, "<color=yellow>120</color> m", {1, 1, 1, 1}, 20);
  }
};

class UiPaintListTest : public ::testing::Test {
 protected:
  // Registration comes before the canvas because the canvas is itself one of the registered
  // component types. Elements given no parent hang below this canvas.
  UiPaintListTest() {
    platform::RegisterUiComponents();
    canvas = host.Create("canvas");
    canvas->AddComponent<platform::Canvas>();
  }
  // An element pinned to the canvas's bottom-left corner at (x, y) interface units, w x h in size.
  SceneObject* Element(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
    SceneObject* o = host.Create(name);
    o->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
    auto* rt = o->AddComponent<platform::RectTransform>();
    // With anchor and pivot both in the corner, the position is the element's lower left corner
    // and the size is its full extent, so the expected rectangles can be worked out by hand.
    rt->SetAnchor({0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
  }
  platform::Image* Picture(SceneObject* o, platform::Color c, const std::string& sprite = "") {
    auto* img = o->AddComponent<platform::Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
  }
  // Rebuilds the list, checks its length and returns the first operation. Expect at least one,
  // since front() needs a non-empty list. The reference leads into the list and is good only until
  // the next Build.
  const app::UiPaintOp& Build(size_t expected) {
    list.Build(host.engine().ui());
    EXPECT_EQ(list.ops().size(), expected);
    return list.ops().front();
  }

  testing_support::TestHost host;
  SceneObject* canvas = nullptr;
  app::UiPaintList list;
};

TEST_F(UiPaintListTest, RectanglesAreFlippedToTheWindowsTopLeftOrigin) {
  // Measured upwards this panel spans 600 to 700. The window is 720 high and its y runs down, so
  // the top edge lands at 720 - 700 = 20.
  Picture(Element("panel", 20, 600, 300, 100), {0, 0, 0, 0.5f});
  host.Step();
  const app::UiPaintOp& op = Build(1);
  EXPECT_EQ(op.kind, Kind::Rect);
  EXPECT_FLOAT_EQ(op.rect.x, 20);
  EXPECT_FLOAT_EQ(op.rect.y, 720 - 700) << "its top edge is 20 pixels below the window's top";
  EXPECT_FLOAT_EQ(op.rect.width, 300);
  EXPECT_FLOAT_EQ(op.color.a, 0.5f);
}

TEST_F(UiPaintListTest, FillsShowTheirShareFromTheirOrigin) {
  auto* bar = Picture(Element("bar", 0, 0, 200, 20), {0, 1, 0, 1});
  bar->fillMethod = platform::FillMethod::Horizontal;
  // The number's meaning goes with the fill method: 1 is the right end of a horizontal fill, while
  // the 2 used below is the top of a radial one.
  bar->fillOrigin = 1;  // from the right
  bar->fillAmount = 0.25f;
  auto* timer = Picture(Element("timer", 300, 300, 100, 100), {1, 0.5f, 0, 1}, "circle");
  timer->fillMethod = platform::FillMethod::Radial360;
  timer->fillOrigin = 2;  // from the top
  timer->fillClockwise = true;
  timer->fillAmount = 0.5f;
  auto* empty = Picture(Element("empty", 0, 100, 50, 50), {1, 1, 1, 1});
  empty->fillMethod = platform::FillMethod::Vertical;
  empty->fillAmount = 0.0f;
  host.Step();
  // Three pictures but two operations: a fill amount of 0 adds nothing to the list, not even an
  // empty rectangle.
  Build(2);
  const app::UiPaintOp& b = list.ops()[0];
  EXPECT_EQ(b.kind, Kind::Rect);
  // A quarter of 200 is 50, and filling from the right starts it at 200 - 50 = 150.
  EXPECT_FLOAT_EQ(b.rect.x, 150);
  EXPECT_FLOAT_EQ(b.rect.width, 50);
  const app::UiPaintOp& t = list.ops()[1];
  EXPECT_EQ(t.kind, Kind::Arc);
  // Angles count anticlockwise from 3 o'clock, so the top is 90 and a clockwise sweep is negative:
  // 0.5 * 360 = 180, written as -180.
  EXPECT_FLOAT_EQ(t.startDegrees, 90) << "12 o'clock";
  EXPECT_FLOAT_EQ(t.sweepDegrees, -180) << "half way round, clockwise";
}

TEST_F(UiPaintListTest, ARadialFillOfASquareCoversItsCornersInsideItsRectangle) {
  auto* square = Picture(Element("square", 100, 100, 100, 100), {1, 1, 1, 1});
  square->fillMethod = platform::FillMethod::Radial360;
  square->fillAmount = 0.75f;
  host.Step();
  // A circle inside the square would miss its corners, so the arc is drawn on the larger circle
  // through them, 100 * 1.414 = 141 wide, and the clip pair cuts off what sticks out. The round
  // timer in the test above needs no such pair and stays a single operation.
  Build(3);
  EXPECT_EQ(list.ops()[0].kind, Kind::Clip);
  EXPECT_FLOAT_EQ(list.ops()[0].rect.width, 100);
  EXPECT_EQ(list.ops()[1].kind, Kind::Arc);
  EXPECT_GT(list.ops()[1].rect.width, 140) << "drawn on the circle through the corners";
  EXPECT_EQ(list.ops()[2].kind, Kind::Unclip);
}

TEST_F(UiPaintListTest, TheScopeMaskSpriteShowsTheScopeAndWhatFollowsDrawsOverIt) {
  SceneObject* mask = Element("mask", 0, 0, 1280, 720);
  // The mask is created before the button, and siblings are painted in that order, which puts the
  // button on top.
  Picture(mask, {1, 1, 1, 1}, app::kScopeMaskSprite);
  Picture(Element("fire", 1100, 40, 140, 140), {1, 0, 0, 1}, "circle");
  host.Step();
  Build(2);
  EXPECT_TRUE(list.scopeShown());
  EXPECT_EQ(list.ops()[0].kind, Kind::Scope);
  EXPECT_EQ(list.ops()[1].kind, Kind::Arc) << "the fire button on top of the mask";
  mask->SetActive(false);
  host.Step();
  // scopeShown has to be worked out afresh by each Build; a flag that was only ever set would
  // leave the scope up after its image is hidden.
  Build(1);
  EXPECT_FALSE(list.scopeShown()) << "hiding the image takes the scope down";
}

TEST_F(UiPaintListTest, TextsCarryTheirColourRunsSizeAndAlignment) {
  SceneObject* label = Element("label", 10, 10, 400, 50);
  auto* group = label->AddComponent<platform::CanvasGroup>();
  // The group's alpha multiplies into the colour of every run, including one coloured by a tag:
  // 1.0 * 0.5 = 0.5 for the red "2".
  group->alpha = 0.5f;
  auto* text = label->AddComponent<platform::Text>();
  text->text = "Targets <color=#FF0000>2</color> / 5";
  text->fontSize = 30;
  text->alignment = platform::TextAlignment::MiddleRight;
  host.Step();
  const app::UiPaintOp& op = Build(1);
  ASSERT_EQ(op.kind, Kind::Text);
  // The runs are "Targets ", "2" and " / 5"; the spaces next to the tags stay with the outer runs.
  ASSERT_EQ(op.spans.size(), 3u);
  EXPECT_EQ(op.spans[1].text, "2");
  EXPECT_FLOAT_EQ(op.spans[1].color.r, 1.0f);
  EXPECT_FLOAT_EQ(op.spans[1].color.g, 0.0f);
  EXPECT_FLOAT_EQ(op.spans[1].color.a, 0.5f) << "the canvas group's alpha";
  EXPECT_FLOAT_EQ(op.style.sizePx, 30);
  EXPECT_EQ(op.style.alignH, app::TextAlignH::Right);
  EXPECT_EQ(op.style.alignV, app::TextAlignV::Middle);
  EXPECT_TRUE(op.style.wrap);
}

TEST_F(UiPaintListTest, ButtonsDarkenWhilePressedAndFadeWhenNotInteractable) {
  SceneObject* fire = Element("fire", 100, 100, 100, 100);
  Picture(fire, {1, 1, 1, 1});
  auto* button = fire->AddComponent<platform::Button>();
  host.Step();
  EXPECT_FLOAT_EQ(Build(1).color.r, 1.0f);
  // The button covers 100 to 200 both ways, measured from the bottom left, so this is its centre.
  // Touches use the interface's upward y, not the window's flipped one.
  host.engine().input().FeedTouch(0, platform::TouchAction::Down, {150, 150});
  // The touch is only queued by FeedTouch; the step hands it to the button. The same goes for the
  // release, which must be stepped before the click is counted.
  host.Step();
  EXPECT_LT(Build(1).color.r, 0.9f) << "pressed";
  host.engine().input().FeedTouch(0, platform::TouchAction::Up, {150, 150});
  host.Step();
  EXPECT_EQ(button->clickCount(), 1);
  // No step follows here: Build reads the button's present state, so the fade shows at once.
  button->interactable = false;
  EXPECT_LT(Build(1).color.a, 0.6f);
}

TEST_F(UiPaintListTest, ClippedContentIsFencedByClipOperations) {
  SceneObject* view = Element("view", 0, 0, 200, 100);
  view->AddComponent<platform::RectMask2D>();
  // The row reaches from 50 to 150 and so stands half outside its view. It is still emitted as a
  // whole rectangle, and the clip does the cutting.
  Picture(Element("row", 0, 50, 200, 100, view), {1, 1, 1, 1});
  Picture(Element("outside", 500, 500, 10, 10), {1, 1, 1, 1});
  host.Step();
  Build(4);
  EXPECT_EQ(list.ops()[0].kind, Kind::Clip);
  // The view's upper edge is at 100, so the clip starts at 720 - 100 = 620 in the window.
  EXPECT_FLOAT_EQ(list.ops()[0].rect.y, 620);
  EXPECT_FLOAT_EQ(list.ops()[0].rect.height, 100);
  EXPECT_EQ(list.ops()[1].kind, Kind::Rect);
  EXPECT_EQ(list.ops()[2].kind, Kind::Unclip);
  // This one is not a child of the view, so it has to come after the Unclip or it would be cut
  // away.
  EXPECT_EQ(list.ops()[3].kind, Kind::Rect);
}

TEST_F(UiPaintListTest, ImmediateModeDrawingsComeAfterTheCanvases) {
  platform::TypeRegistry::Global().Register<CrosshairPainter>("CrosshairPainter");
  // Made before the panel, yet painted after it: immediate drawings follow the canvases whatever
  // the order of creation.
  host.Create("rifle")->AddComponent<CrosshairPainter>();
  Picture(Element("panel", 0, 0, 100, 100), {0, 0, 0, 1});
  host.Step();
  Build(3);
  EXPECT_EQ(list.ops()[0].kind, Kind::Rect);
  EXPECT_EQ(list.ops()[1].kind, Kind::Crosshair);
  EXPECT_FLOAT_EQ(list.ops()[1].rect.y, 720 - 400);
  EXPECT_EQ(list.ops()[2].kind, Kind::Text);
  ASSERT_EQ(list.ops()[2].spans.size(), 2u);
  EXPECT_EQ(list.ops()[2].spans[0].text, "120");
  EXPECT_FLOAT_EQ(list.ops()[2].style.sizePx, 20);
}

}  // namespace

TEST_F(UiPaintListTest, AnUnknownSpriteIsAPlainRectangleReportedOnceAndTheMenuIconsAreDrawnPictures) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the former sink must be back before this test can
  // return. Keep ASSERT checks, which return early, below the line that restores it.
  const platform::LogSink previous =
      platform::SetLogSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  Picture(Element("typo", 0, 0, 50, 50), {1, 0, 0, 1}, "lcok");
  Picture(Element("lock", 60, 0, 50, 50), {1, 1, 1, 1}, "lock");
  Picture(Element("star", 120, 0, 50, 50), {1, 1, 0, 1}, "star_empty");
  host.Step();
  Build(3);
  // The unknown name has to be remembered between builds, or a menu left open would log it on
  // every frame.
  list.Build(host.engine().ui());  // the next frame: no second report
  platform::SetLogSink(previous);
  ASSERT_EQ(list.ops().size(), 3u);
  EXPECT_EQ(list.ops()[0].kind, Kind::Rect);
  EXPECT_FLOAT_EQ(list.ops()[0].color.r, 1.0f) << "in the image's colour";
  EXPECT_EQ(list.ops()[1].kind, Kind::Icon);
  EXPECT_EQ(list.ops()[1].sprite, "lock");
  EXPECT_EQ(list.ops()[2].kind, Kind::Icon);
  size_t reports = 0;
  for (const std::string& l : lines) reports += l.find("\"lcok\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1u);
}

// The content's fields that name an image's sprite: an Image's own, the ones a behaviour swaps in (the
// sound button's "onSprite" / "offSprite"), a map record's picture and a rifle's skin backgrounds.
bool NamesASprite(const std::string& key) {
  const std::string suffix = "Sprite";
  // The length test keeps the subtraction from wrapping below zero for short keys, and also leaves
  // out a key that is just "Sprite". For "onSprite" it compares from 8 - 6 = 2.
  return key == "sprite" || key == "mapImage" || key == "skinBG" ||
         (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// Walks the whole document. A matching key may hold one name or an array of names, and the walk
// goes on into its value all the same, so fields nested deeper are found too. The set keeps one
// copy of a name used in many places.
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (NamesASprite(it.key())) {
        if (it->is_string()) out.insert(it->get<std::string>());
        if (it->is_array())
          for (const nlohmann::json& e : *it)
            if (e.is_string()) out.insert(e.get<std::string>());
      }
      CollectSprites(*it, out);
    }
  } else if (j.is_array()) {
    for (const nlohmann::json& e : j) CollectSprites(e, out);
  }
}

TEST_F(UiPaintListTest, EverySpriteTheShippedContentNamesIsAPictureOrAShapeOfItsOwn) {
  const char* env = std::getenv("LONGSHOT_CONTENT_DIR");
  const std::filesystem::path root = env && *env ? env : "content";
  std::set<std::string> sprites;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The false turns parse exceptions off: a broken file gives a discarded value, and the check
    // below can then name the file.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << entry.path();
    CollectSprites(j, sprites);
  }
  // Guards against passing on nothing: with an empty set the checks further down would all hold.
  ASSERT_TRUE(sprites.count("coin") && sprites.count("sound_off") && sprites.count("map_snow"))
      << "the content's sprite fields were not found under " << root;

  std::vector<std::string> lines;
  const platform::LogSink previous =
      platform::SetLogSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  int k = 0;
  for (const std::string& sprite : sprites) {
    // Lays the pictures out in rows of 40, 30 units apart and 20 in size, so none overlap. Number
    // 85 goes to column 5 of row 2, at (150, 60).
    Picture(Element(sprite, static_cast<float>(k % 40) * 30.0f, static_cast<float>(k / 40) * 30.0f, 20, 20),
            {1, 1, 1, 1}, sprite);
    ++k;
  }
  host.Step();
  list.Build(host.engine().ui());
  platform::SetLogSink(previous);
  // One operation for each name: a sprite that drew nothing, or took several operations, would
  // upset the count.
  EXPECT_EQ(list.ops().size(), sprites.size());
  // Whatever was logged while the pictures were made, stepped and built counts as a failure, so
  // each unknown sprite is listed by its own report and not just the first.
  for (const std::string& line : lines) ADD_FAILURE() << line;
}
