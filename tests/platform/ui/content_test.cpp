// A canvas from content: a button bound to operations of a behaviour and of an object, clicked by a tap.
#include "tests/platform/ui/ui_test_support.h"

#include "platform/scene/type_registry.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

using ui_test::LogCapture;

namespace {

// Records the operations the interface calls on it.
class ClickRecorder : public platform::Behaviour {
 public:
  int clicks = 0;
  // -1 is neither the argument used in content nor a page index, so a test can tell that PickLevel
  // was not called.
  int level = -1;
  void Clicked() { ++clicks; }
  void PickLevel(int i) { level = i; }
  // The strings given here are the names that "operation" in the scene content refers to.
  // PickLevel takes an int, which comes from the binding's "argument" or, for a page change, from
  // the page index.
  static void Describe(platform::TypeBuilder<ClickRecorder>& t) {
    t.Call("Clicked", &ClickRecorder::Clicked);
    t.Call("PickLevel", &ClickRecorder::PickLevel);
  }
};

// The bindings of the button cover different forms: a plain call, an operation that doesn't exist,
// a call with an argument and no component named, and a call on the object itself through
// "SceneObject". The missing one stands second so that the two after it prove that the list goes
// on. "banner" is declared after the button that targets it, so targets can't be resolved while
// objects are still being read in order.
constexpr const char* kScene = R"({"objects": [
  {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}]},
  {"id": "menu", "components": [{"type": "ClickRecorder"}]},
  {"id": "play", "parent": "canvas", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
    {"type": "Image", "color": "#FF8000"},
    {"type": "Button", "onClick": [
      {"target": "menu", "component": "ClickRecorder", "operation": "Clicked"},
      {"target": "menu", "component": "ClickRecorder", "operation": "Missing"},
      {"target": "menu", "operation": "PickLevel", "argument": 3},
      {"target": "banner", "component": "SceneObject", "operation": "SetActive", "argument": false}]}]},
  {"id": "label", "parent": "play", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Text", "text": "<color=yellow>PLAY</color>", "fontSize": 24, "alignment": "MiddleCenter"}]},
  {"id": "banner", "parent": "canvas", "components": [{"type": "RectTransform"}]}
]})";

class CanvasContent : public ::testing::Test {
 protected:
  // Component types are looked up by name during a load, so both registrations have to come before
  // LoadSceneNow. The fixture is built anew for each test while the registry is global, so the
  // same names are registered repeatedly in one run.
  CanvasContent() {
    platform::RegisterUiComponents();
    platform::TypeRegistry::Global().Register<ClickRecorder>("ClickRecorder");
  }
  // The directory belongs to the fixture and the host is a local of each test, so the host is
  // destroyed before the files it was given.
  testing_support::TempDir dir;
};

}  // namespace

TEST_F(CanvasContent, ButtonFromContentRunsItsBoundOperationsOnATap) {
  dir.WriteFile("scenes/menu.json", kScene);
  testing_support::TestHost host(platform::EngineConfig{"", dir.path()});
  host.scenes().SetSceneList({"menu"});
  ASSERT_TRUE(host.scenes().LoadSceneNow("menu")) << host.scenes().lastLoadError();
  platform::SceneObject* play = host.scenes().Find("play");
  ASSERT_NE(play, nullptr);
  // 640 x 360 units on a 1280 x 720 screen: everything twice as large.
  EXPECT_EQ(host.engine().ui().ScreenRectOf(*play), (platform::Rect{20, 20, 200, 100}));
  auto* menu = host.scenes().Find("menu")->GetComponent<ClickRecorder>();

  // Capturing begins after the load, so the report about "Missing" has to come from the tap. An
  // unknown operation is found when it is called, whereas an unknown target already fails the
  // load, as the next test shows.
  LogCapture log;
  // The button covers x 20 to 220 and y 20 to 120, so (120, 70) is its centre. A frame runs
  // between Down and Up so that the press and the release are seen in separate frames.
  host.engine().input().FeedTouch(0, platform::TouchAction::Down, {120, 70});
  host.Step();
  host.engine().input().FeedTouch(0, platform::TouchAction::Up, {120, 70});
  host.Step();
  EXPECT_EQ(menu->clicks, 1);
  EXPECT_EQ(menu->level, 3);
  // Find does not return inactive objects, so a null result here means that SetActive(false)
  // reached the banner.
  EXPECT_EQ(host.scenes().Find("banner"), nullptr) << "the banner was hidden";
  EXPECT_TRUE(log.Contains("Missing")) << "the bad binding is reported, the others still run";
  EXPECT_EQ(play->GetComponent<platform::Button>()->clickCount(), 1);
}

// The scene has two unrelated mistakes, an unknown target and an unknown fill method. Both must
// appear in the one error text, so loading may not stop at the first problem.
TEST_F(CanvasContent, BadInterfaceFieldsFailTheLoadNamingTheField) {
  dir.WriteFile("scenes/bad.json", R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "b", "parent": "canvas", "components": [{"type": "Button", "onClick": [{"target": "nowhere", "operation": "X"}]}]},
    {"id": "i", "parent": "canvas", "components": [{"type": "Image", "fillMethod": "Spiral"}]}
  ]})");
  testing_support::TestHost host(platform::EngineConfig{"", dir.path()});
  host.scenes().SetSceneList({"bad"});
  LogCapture log;
  EXPECT_FALSE(host.scenes().LoadSceneNow("bad"));
  const std::string& e = host.scenes().lastLoadError();
  EXPECT_NE(e.find("nowhere"), std::string::npos) << e;
  EXPECT_NE(e.find("Spiral"), std::string::npos) << e;
}

TEST_F(CanvasContent, APadsButtonIsKnownFromTheStartEvenWhileThePadIsHidden) {
  // The look pad's panel starts hidden; the aim pad (named in content) sits on a disabled component.
  dir.WriteFile("scenes/hud.json", R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "panel", "parent": "canvas", "active": false, "components": [{"type": "RectTransform"}]},
    {"id": "look", "parent": "panel", "components": [{"type": "RectTransform"}, {"type": "TouchPad"}]},
    {"id": "aim", "parent": "canvas", "components": [
      {"type": "RectTransform"}, {"type": "TouchPad", "enabled": false, "buttonName": "AimPad"}]}
  ]})");
  testing_support::TestHost host(platform::EngineConfig{"", dir.path()});
  host.scenes().SetSceneList({"hud"});
  ASSERT_TRUE(host.scenes().LoadSceneNow("hud")) << host.scenes().lastLoadError();
  host.Step();
  // Capturing starts after the load and the first frame, so the log holds just what the button
  // queries below cause.
  LogCapture log;
  const platform::Input& input = host.engine().input();
  // "RightTouchPad" appears nowhere in the scene: it is the name a TouchPad has when content gives
  // no "buttonName", here the look pad.
  for (const char* name : {"RightTouchPad", "AimPad"}) {
    EXPECT_TRUE(input.HasVirtualButton(name)) << name;
    EXPECT_FALSE(input.GetButton(name)) << name;
    EXPECT_FALSE(input.GetButtonDown(name)) << name;
  }
  // The streamed message is evaluated only when the expectation fails, and then `lines` has an
  // entry, so front() is not called on an empty vector.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(input.GetButton("NoSuchPad"));
  EXPECT_TRUE(log.Contains("NoSuchPad")) << "a name no pad has is still reported";
}

namespace {

// A carousel of three cards and a level grid, written the way the menu's scene writes them.
constexpr const char* kCarouselScene = R"({"objects": [
  {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
  {"id": "menu", "components": [{"type": "ClickRecorder"}]},
  {"id": "mapCarousel", "parent": "canvas", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#00000000"}, {"type": "Mask", "showMaskGraphic": false},
    {"type": "ScrollRect", "content": "maps", "horizontal": true, "vertical": false, "snapToPages": true,
     "snapDuration": 0.2, "snapEase": "OutQuad", "flickSpeed": 500, "wrapPages": true,
     "onPageChanged": [{"target": "menu", "component": "ClickRecorder", "operation": "PickLevel"}]}]},
  {"id": "maps", "parent": "mapCarousel", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
    {"type": "HorizontalLayoutGroup", "spacing": 0, "childForceExpandWidth": false, "childAlignment": "MiddleLeft"},
    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]},
  {"id": "map0", "parent": "maps", "components": [{"type": "RectTransform", "sizeDelta": [1280, 300]}, {"type": "Image"}]},
  {"id": "map1", "parent": "maps", "components": [{"type": "RectTransform", "sizeDelta": [1280, 300]}, {"type": "Image"}]},
  {"id": "map2", "parent": "maps", "components": [{"type": "RectTransform", "sizeDelta": [1280, 300]}, {"type": "Image"}]},
  {"id": "levelGrid", "parent": "canvas", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 0]},
    {"type": "GridLayoutGroup", "padding": {"left": 20, "right": 20, "top": 10, "bottom": 10},
     "cellSize": [200, 100], "spacing": [24, 16], "constraint": "FixedColumnCount", "constraintCount": 2,
     "startCorner": "UpperLeft", "startAxis": "Horizontal", "childAlignment": "UpperLeft"},
    {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]},
  {"id": "level1", "parent": "levelGrid", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"id": "level2", "parent": "levelGrid", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"id": "level3", "parent": "levelGrid", "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "LayoutElement", "ignoreLayout": true}]}
]})";

}  // namespace

// The reference resolution equals the 1280 x 720 screen, so content units are pixels here. "maps"
// and "levelGrid" are written with no size along their fitted axis; the sizes checked below come
// from the layout group and the ContentSizeFitter together.
TEST_F(CanvasContent, ACarouselAndAGridFromContentLayOutAndReportPageChangesToTheirBindings) {
  dir.WriteFile("scenes/menu.json", kCarouselScene);
  testing_support::TestHost host(platform::EngineConfig{"", dir.path()});
  host.scenes().SetSceneList({"menu"});
  ASSERT_TRUE(host.scenes().LoadSceneNow("menu")) << host.scenes().lastLoadError();
  host.Step();
  platform::UiSystem& ui = host.engine().ui();
  EXPECT_FLOAT_EQ(ui.ScreenRectOf(*host.scenes().Find("maps")).width, 3 * 1280.0f);
  EXPECT_FLOAT_EQ(ui.ScreenRectOf(*host.scenes().Find("map2")).x, 2 * 1280.0f);
  // One row of two (the third cell is left out of the layout) inside 10 above and below.
  EXPECT_FLOAT_EQ(ui.ScreenRectOf(*host.scenes().Find("levelGrid")).height, 10 + 100 + 10);
  // The second cell starts after the left padding, one cell and one gap: 20 + 200 + 24 = 244.
  // Screen y grows upwards and the grid stands on the bottom edge with a height of 120, so the
  // cell's upper edge is at 120 - 10 = 110.
  const platform::Rect second = ui.ScreenRectOf(*host.scenes().Find("level2"));
  EXPECT_FLOAT_EQ(second.x, 20 + 200 + 24);
  EXPECT_FLOAT_EQ(second.yMax(), 120 - 10);

  auto* scroll = host.scenes().Find("mapCarousel")->GetComponent<platform::ScrollRect>();
  auto* menu = host.scenes().Find("menu")->GetComponent<ClickRecorder>();
  ASSERT_NE(scroll, nullptr);
  // Going back from page 0 works because the content sets "wrapPages".
  scroll->PreviousPage();  // wraps to the last card
  // Half a second is longer than the "snapDuration" of 0.2, so the carousel stands still when it
  // is measured.
  host.StepSeconds(0.5f);
  // The binding has no "argument", so the value comes from the event itself: index 2, the last of
  // three cards.
  EXPECT_EQ(menu->level, 2) << "the page index reaches the bound operation";
  EXPECT_FLOAT_EQ(ui.ScreenRectOf(*host.scenes().Find("maps")).x, -2 * 1280.0f);
}
