// The touch-input layer: the look pad is held only by a finger that went down on it, and the joystick
// reads the offset of its finger and returns to rest on release.
#include "tests/platform/ui/ui_test_support.h"

#include "platform/input/scripted_input.h"
#include "platform/ui/touch_input.h"

using platform::SceneObject;
using platform::Vec2;
using ui_test::UiFixture;

namespace {

class TouchLayer : public UiFixture {
 protected:
  TouchLayer() {
    canvas = MakeCanvas("hud");
    // The right half of the screen is the look area; a fire button sits on top of it.
    SceneObject* area = MakeRect(canvas, "look", {0.75f, 0.5f}, {0, 0}, {640, 720});
    pad = area->AddComponent<platform::TouchPad>();
    pad->horizontalAxisName = "Look X";
    pad->verticalAxisName = "Look Y";
    MakeImage(canvas, "fire", {1, 0}, {-100, 100}, {100, 100});
  }
  [[nodiscard]] bool Held() { return input().GetButton("RightTouchPad"); }
  SceneObject* canvas = nullptr;
  platform::TouchPad* pad = nullptr;
};

}  // namespace

TEST_F(TouchLayer, PadIsHeldOnlyByAFingerThatBeganOnItWhereverItMoves) {
  const Vec2 onPad{1000, 500}, leftHalf{200, 300}, onFire{1180, 100};
  EXPECT_FALSE(Held());
  Down(onPad, 4);
  EXPECT_TRUE(Held());
  EXPECT_TRUE(input().GetButtonDown("RightTouchPad"));
  EXPECT_EQ(pad->contactId(), 4);
  Move(leftHalf, 4);  // the finger wanders off the pad: still held
  EXPECT_TRUE(Held());
  EXPECT_FLOAT_EQ(input().GetAxis("Look X"), -80.0f);  // -800 pixels x 0.1
  EXPECT_FLOAT_EQ(input().GetAxis("Look Y"), -20.0f);
  Step();
  EXPECT_FLOAT_EQ(input().GetAxis("Look X"), 0.0f) << "no movement this frame";
  Down(onPad, 5);  // a second finger on the pad changes nothing
  Up(onPad, 5);
  EXPECT_TRUE(Held());
  EXPECT_EQ(pad->contactId(), 4);
  Up(leftHalf, 4);
  EXPECT_FALSE(Held());
  EXPECT_TRUE(input().GetButtonUp("RightTouchPad"));

  // Fingers that went down elsewhere never hold it, even when they slide onto it.
  struct Case {
    const char* what;
    Vec2 start;
  } elsewhere[] = {{"left half", leftHalf}, {"fire button on top of the pad", onFire}};
  for (const Case& c : elsewhere) {
    Down(c.start, 1);
    Move(onPad, 1);
    EXPECT_FALSE(Held()) << c.what;
    EXPECT_FLOAT_EQ(input().GetAxis("Look X"), 0.0f) << c.what;
    Up(onPad, 1);
  }
}

TEST_F(TouchLayer, HiddenPadReleasesItsFinger) {
  Down({1000, 500});
  EXPECT_TRUE(Held());
  pad->gameObject().SetActive(false);
  Step();
  EXPECT_FALSE(Held());
  pad->gameObject().SetActive(true);
  Move({1010, 500});
  EXPECT_FALSE(Held()) << "the finger went down before the pad came back";
  Up({1010, 500});
}

TEST_F(TouchLayer, JoystickFollowsScriptedTouchesAndReturnsToRest) {
  // A stick centred at (200, 200) with a full deflection of 100 units (= pixels on this screen).
  SceneObject* stick = MakeRect(canvas, "stick", {0, 0}, {200, 200}, {200, 200});
  SceneObject* knob = MakeRect(stick, "knob", {0.5f, 0.5f}, {0, 0}, {60, 60});
  auto* joystick = stick->AddComponent<platform::Joystick>();
  joystick->knob = knob->GetComponent<platform::RectTransform>();

  platform::ScriptedInput script;
  std::vector<std::string> errors;
  ASSERT_TRUE(script.Parse("at 0 drag 200px 200px 300px 200px 2\n"
                           "at 5 drag 250px 250px 400px 400px 1\n",
                           "stick.txt", &errors));
  struct Frame {
    float h, v;
  } want[] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0.70711f, 0.70711f}, {0, 0}};
  for (uint64_t f = 0; f < std::size(want); ++f) {
    script.Feed(input(), f);
    Step();
    EXPECT_NEAR(input().GetAxis("Horizontal"), want[f].h, 1e-4f) << "frame " << f;
    EXPECT_NEAR(input().GetAxis("Vertical"), want[f].v, 1e-4f) << "frame " << f;
    EXPECT_NEAR(joystick->horizontal(), want[f].h, 1e-4f) << "frame " << f;
    EXPECT_NEAR(knob->GetComponent<platform::RectTransform>()->anchoredPosition.x, want[f].h * 100.0f, 1e-2f);
  }
}
