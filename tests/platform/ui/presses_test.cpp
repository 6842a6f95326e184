// Presses: buttons click on a release over the same button, sliders follow the drag, scroll views take
// drags from the buttons inside them, and canvas groups can forbid all of it.
#include "tests/platform/ui/ui_test_support.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

using platform::Button;
using platform::SceneObject;
using platform::Vec2;
using ui_test::UiFixture;

namespace {

class Presses : public UiFixture {
 protected:
  Presses() {
    canvas = MakeCanvas("canvas");
    MakeImage(canvas, "fire", {0.5f, 0.5f}, {0, 0}, {200, 100});
    button = host.scenes().Find("fire")->AddComponent<Button>();
    button->AddListener([this] { clicks.push_back(frame); });
  }
  SceneObject* canvas = nullptr;
  Button* button = nullptr;
  std::vector<int> clicks;  // the test's frame numbers in which the button clicked
  int frame = 0;
};

}  // namespace

TEST_F(Presses, ButtonClicksOnReleaseInsideTheSameButton) {
  const Vec2 inside{640, 360}, outside{100, 100};
  frame = 1;
  Down(inside);
  EXPECT_TRUE(clicks.empty()) << "pressing alone does not click";
  EXPECT_TRUE(button->pressed());
  frame = 2;
  Up(inside);
  EXPECT_EQ(clicks, (std::vector<int>{2})) << "clicks in the frame of the release";
  EXPECT_FALSE(button->pressed());

  struct Case {
    const char* what;
    Vec2 down, up;
  } none[] = {{"released outside", inside, outside}, {"pressed outside", outside, inside}};
  for (const Case& c : none) {
    Down(c.down);
    Move(c.up);
    Up(c.up);
    EXPECT_EQ(clicks.size(), 1u) << c.what;
  }
  // Leaving and coming back before the release still clicks.
  Down(inside);
  Move(outside);
  Move(inside);
  Up(inside);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Presses, MouseClicksLikeATouchWhenItIsNotEmulatingOne) {
  input().FeedPointerMove({640, 360});
  input().FeedPointerButton(0, true);
  input().FeedPointerButton(0, false);  // a quick click between two frames
  Step();
  EXPECT_TRUE(clicks.empty());
  Step();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Presses, InteractableSwitchesAndGroupsRefuseTheClick) {
  const Vec2 inside{640, 360};
  button->interactable = false;
  Tap(inside);
  EXPECT_TRUE(clicks.empty());
  button->interactable = true;
  auto* group = canvas->AddComponent<platform::CanvasGroup>();
  group->interactable = false;
  Tap(inside);
  EXPECT_TRUE(clicks.empty());
  group->interactable = true;
  Tap(inside);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(button->Click()) << "and from code";
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Presses, HoldControlHearsDownAndUpBesideTheButtonOnTheSameObject) {
  auto* trigger = button->gameObject().AddComponent<platform::EventTrigger>();
  std::vector<std::string> heard;
  trigger->AddOnDown([&] { heard.push_back("down"); });
  trigger->AddOnUp([&] { heard.push_back("up"); });
  const Vec2 inside{640, 360}, outside{100, 100};
  Down(inside);
  Move(outside);
  EXPECT_EQ(heard, (std::vector<std::string>{"down"})) << "held while the finger wanders";
  Up(outside);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(clicks.empty());
  Tap(inside);
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(clicks.size(), 1u) << "the button still clicks";

  // Hidden while held: it lets go at once instead of staying pressed.
  Down(inside);
  button->gameObject().SetActive(false);
  EXPECT_EQ(heard.back(), "up");
  EXPECT_EQ(trigger->pressCount(), 0);
  Up(inside);
  EXPECT_EQ(heard.size(), 6u);
}

TEST_F(Presses, SliderFollowsTheDragAndReportsEachChange) {
  // A slider from x = 100 to 300 at the bottom-left, 0..10.
  SceneObject* s = MakeRect(canvas, "zoom", {0, 0}, {100, 100}, {200, 40}, {0, 0});
  s->AddComponent<platform::Image>();
  SceneObject* fill = MakeRect(s, "fill", {0, 0}, {0, 0}, {0, 0});
  auto* slider = s->AddComponent<platform::Slider>();
  slider->SetMinMax(0.0f, 10.0f);
  slider->fillRect = fill->GetComponent<platform::RectTransform>();
  std::vector<float> changes;
  slider->AddListener([&](float v) { changes.push_back(v); });

  Down({150, 120});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  Move({250, 300});  // off the slider vertically: only x counts
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  Move({900, 120});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Up({900, 120});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
  EXPECT_FLOAT_EQ(fill->GetComponent<platform::RectTransform>()->anchorMax.x, 1.0f);

  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  slider->SetValue(3.2f);  // rounds to the same value: no report
  EXPECT_EQ(changes.back(), 3.0f);
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(fill->GetComponent<platform::RectTransform>()->anchorMax.x, 0.3f);
}

TEST_F(Presses, ScrollViewTakesADragFromTheButtonInsideIt) {
  // A 200 x 200 viewport at the bottom-left holding 600 units of content, a button inside it.
  SceneObject* view = MakeRect(canvas, "view", {0, 0}, {0, 0}, {200, 200}, {0, 0});
  view->AddComponent<platform::Image>();
  view->AddComponent<platform::RectMask2D>();
  SceneObject* content = MakeRect(view, "content", {0, 1}, {0, 0}, {200, 600}, {0, 1});
  auto* scroll = view->AddComponent<platform::ScrollRect>();
  scroll->content = content->GetComponent<platform::RectTransform>();
  MakeImage(content, "level1", {0.5f, 1.0f}, {0, -50}, {180, 80});
  auto* level = host.scenes().Find("level1")->AddComponent<Button>();
  int levelClicks = 0;
  level->AddListener([&] { ++levelClicks; });

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the top of the content shows";
  Tap({100, 150});
  EXPECT_EQ(levelClicks, 1) << "a tap still reaches the button";

  Down({100, 150});
  Move({100, 155});  // within the drag threshold
  Move({100, 250});  // past it: the scroll view takes over, content follows this frame's movement
  Up({100, 250});
  EXPECT_EQ(levelClicks, 1) << "a drag is not a click";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 95.0f / 400.0f, 1e-4f);

  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(ui().ScreenRectOf(*content).y, 0.0f, 1e-3f) << "the bottom of the content at the bottom";
  Down({100, 50});
  Move({100, 100});
  Move({100, 300});  // pushing the content further up than it goes
  Up({100, 300});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(ui().ScreenRectOf(*content).yMax(), 200.0f, 1e-3f);
}
