// Input: events fed between frames become the frame's state at BeginFrame, nothing is lost when a
// press and release arrive together, and axes, keys and buttons read as the game expects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"

using platform::Input;
using platform::Key;
using platform::Touch;
using platform::TouchAction;
using platform::TouchPhase;
using platform::Vec2;

namespace {

// Silences and counts the warnings of one test.
class LogCapture {
 public:
  // The sink captures `this`, so the object must stay at one address while it is installed.
  // SetLogSink hands back the sink it replaces, which is kept for the destructor.
  LogCapture() {
    previous_ = platform::SetLogSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  // Puts the former sink back before `lines` is destroyed. Nested captures must end in reverse
  // order, or a sink pointing at a dead object would be reinstalled; scoped locals do this by
  // themselves.
  ~LogCapture() { platform::SetLogSink(previous_); }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace

// One finger goes through its whole life. Events wait until BeginFrame, so each check reads the
// state left by the latest BeginFrame and not by the latest Feed call.
TEST(InputTouches, PhasesAndDeltasFollowTheFingerFrameByFrame) {
  Input in;
  in.FeedTouch(3, TouchAction::Down, {100, 200});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));

  // No event was fed for this frame: a finger that is down stays listed and turns Stationary.
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

  in.FeedTouch(3, TouchAction::Move, {110, 205});
  in.FeedTouch(3, TouchAction::Move, {130, 210});  // two moves in one frame add up
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).position, Vec2(130, 210));
  // The delta runs from the previous frame's position: (130, 210) - (100, 200) = (30, 10).
  // Measured from the last move event alone it would be (20, 5).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 10));
  EXPECT_EQ(in.GetTouch(0).startPosition, Vec2(100, 200));

  in.FeedTouch(3, TouchAction::Up, {140, 210});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // The lift carries a position of its own, so the ending frame still has movement: 140 - 130 =
  // 10.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, 0));
  // An ended touch stays listed for one frame only, then its slot is gone.
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

// Four events of one finger are queued before the first frame. Were they merged into one state,
// both taps would vanish, so the phases have to be spread out in the order they were fed.
TEST(InputTouches, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
  Input in;
  in.FeedTouch(0, TouchAction::Down, {50, 50});
  in.FeedTouch(0, TouchAction::Up, {50, 50});
  in.FeedTouch(0, TouchAction::Down, {60, 60});  // and a second tap of the same finger
  in.FeedTouch(0, TouchAction::Up, {60, 60});
  std::vector<TouchPhase> seen;
  std::vector<Vec2> where;
  // Five frames for four phases: the spare frame would add a fifth entry if the finger lingered
  // after its last lift.
  for (int f = 0; f < 5; ++f) {
    in.BeginFrame();
    for (const Touch& t : in.touches()) {
      seen.push_back(t.phase);
      where.push_back(t.position);
    }
  }
  EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
  // Entry 2 is the second tap's Began, which must carry its own position and not the (50, 50) of
  // the first tap.
  EXPECT_EQ(where[2], Vec2(60, 60));
}

// Neither finger 7 nor finger 8 ever went down, so a stray move or lift must not create a touch.
TEST(InputTouches, MoveOrLiftOfAnUnknownFingerIsIgnored) {
  Input in;
  in.FeedTouch(7, TouchAction::Move, {1, 1});
  in.FeedTouch(8, TouchAction::Up, {1, 1});
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

// The release is held back by one frame. The first frame shows the key as pressed and held, the
// second as released; applying both at once would leave a key that was never seen down.
TEST(InputKeys, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  Input in;
  in.FeedKey(Key::Escape, true);
  in.FeedKey(Key::Escape, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  // The back key is read through Escape, so a press of one is a press of the other.
  EXPECT_TRUE(in.BackKeyDown());
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  // The release is an edge like the press: it reads true for a single frame.
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
}

// Spellings differ in case, spaces and underscores, and some are aliases, such as "back" for
// Escape. Each name is fed as text and read back both by its Key and by the same text.
TEST(InputKeys, NamesAndAliasesReachTheSameKey) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {{"left shift", Key::LeftShift}, {"LeftShift", Key::LeftShift}, {"left_shift", Key::LeftShift},
               {"escape", Key::Escape},        {"back", Key::Escape},          {"Esc", Key::Escape},
               {"space", Key::Space},          {"up", Key::UpArrow},           {"1", Key::Alpha1},
               {"R", Key::R},                  {"f12", Key::F12}};
  for (const Case& c : cases) {
    // A fresh Input per row, so that a key still held from an earlier row cannot make a later one
    // pass.
    Input in;
    ASSERT_TRUE(in.FeedKey(c.name, true)) << c.name;
    in.BeginFrame();
    EXPECT_TRUE(in.GetKey(c.key)) << c.name;
    EXPECT_TRUE(in.GetKeyDown(c.name)) << c.name;
  }
  // Capturing starts after the table, so the count covers only the three calls with the unknown
  // name, which together may log one line.
  LogCapture log;
  Input in;
  EXPECT_FALSE(in.FeedKey("hyperspace", true));
  EXPECT_FALSE(in.GetKey("hyperspace"));
  EXPECT_FALSE(in.GetKey("hyperspace"));
  EXPECT_EQ(log.lines.size(), 1u) << "an unknown name is reported once";
}

TEST(InputAxes, BuiltInAxesReadPointerWheelAndKeys) {
  Input in;
  // This first frame sets the pointer's starting point. The next one then moves by (30, -20) from
  // (100, 100), which at 0.1 per pixel gives the 3 and -2 below.
  in.FeedPointerMove({100, 100});
  in.BeginFrame();
  in.FeedPointerMove({130, 80});
  in.FeedScroll(-2.0f);
  in.FeedKey(Key::D, true);
  in.FeedKey(Key::UpArrow, true);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);  // 30 pixels x 0.1
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
  // Two notches down at 0.1 per notch: -2 x 0.1 = -0.2.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), -0.2f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1.0f);
  in.BeginFrame();  // no movement, no wheel: zero again; the keys are still held
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
}

// Virtual amounts are added after BeginFrame, can be read in that same frame and are cleared by
// the next one, so a source has to add its share anew each frame.
TEST(InputAxes, VirtualAxesAddToKeysWithinUnitRangeAndResetEachFrame) {
  Input in;
  in.RegisterVirtualAxis("Look X");
  in.FeedKey(Key::A, true);
  in.BeginFrame();
  in.AddVirtualAxis("Horizontal", -0.5f);
  in.AddVirtualAxis("Look X", 0.25f);
  in.AddVirtualAxis("Look X", 0.5f);
  // The held A key and the virtual -0.5 pull the same way; their sum is limited to -1.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1.0f);
  // Several additions in one frame accumulate: 0.25 + 0.5 = 0.75.
  EXPECT_FLOAT_EQ(in.GetAxis("Look X"), 0.75f);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetAxis("Look X"), 0.0f);
  LogCapture log;
  // An axis that was never registered reads as zero and leaves one warning.
  EXPECT_FLOAT_EQ(in.GetAxis("Nope"), 0.0f);
  EXPECT_EQ(log.lines.size(), 1u);
}

// "Jump" is reached through the Space key, while a virtual button has no key behind it and lives
// only on what its source sets each frame.
TEST(InputButtons, NamedAndVirtualButtonsHaveHeldDownAndUp) {
  Input in;
  in.FeedKey(Key::Space, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));

  in.RegisterVirtualButton("RightTouchPad");
  EXPECT_FALSE(in.GetButton("RightTouchPad"));
  in.BeginFrame();
  in.SetVirtualButton("RightTouchPad", true);
  // Setting the button after BeginFrame counts at once, without waiting for the next frame.
  EXPECT_TRUE(in.GetButtonDown("RightTouchPad"));
  in.BeginFrame();
  // The source must set it again to keep it held. It was also set in the frame before, so this is
  // no new press.
  in.SetVirtualButton("RightTouchPad", true);
  EXPECT_TRUE(in.GetButton("RightTouchPad"));
  EXPECT_FALSE(in.GetButtonDown("RightTouchPad"));
  in.BeginFrame();  // its source stopped setting it
  EXPECT_FALSE(in.GetButton("RightTouchPad"));
  // Set in the last frame but not in this one: that difference is what reports the release.
  EXPECT_TRUE(in.GetButtonUp("RightTouchPad"));
}

TEST(InputPointer, MouseEmulatingTouchAppearsAsTouchWithThePointerFinger) {
  Input in;
  in.SetMouseEmulatesTouch(true);
  // The move comes before the press so that the touch begins at (900, 300); the later delta of
  // (20, 10) is counted from there.
  in.FeedPointerMove({900, 300});
  in.FeedPointerButton(0, true);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, Input::kPointerFingerId);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  // The emulated touch does not use up the press: mouse button 0 reports it as well.
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.FeedPointerMove({920, 310});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, 10));
  in.FeedPointerButton(0, false);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
}

// Finger 2 lands first and owns the pointer. Finger 5 stays down throughout to show that it
// neither moves the pointer nor takes it over.
TEST(InputPointer, FirstTouchDrivesThePointerWhenNoMouseIsUsed) {
  Input in;
  in.FeedTouch(2, TouchAction::Down, {400, 300});
  in.FeedTouch(5, TouchAction::Down, {10, 10});
  in.BeginFrame();
  EXPECT_TRUE(in.pointerDrivenByTouch());
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), Vec2(400, 300));
  in.FeedTouch(2, TouchAction::Move, {420, 300});
  in.FeedTouch(5, TouchAction::Move, {0, 0});
  in.BeginFrame();
  // Finger 2 moved 20 pixels, and 20 x 0.1 = 2. Following finger 5 would have given -1.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2.0f);  // the first finger, not the second
  EXPECT_TRUE(in.GetMouseButton(0));
  in.FeedTouch(2, TouchAction::Up, {420, 300});
  in.BeginFrame();
  // Finger 5 is still down here, yet the button is released, because the finger that drove the
  // pointer has lifted.
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(InputFocus, ReleaseAllCancelsFingersAndReleasesKeys) {
  Input in;
  in.FeedTouch(1, TouchAction::Down, {5, 5});
  in.FeedKey(Key::W, true);
  in.BeginFrame();
  // No lift or key release is fed. This call alone has to end everything held, and the result
  // shows at the next BeginFrame, with the finger Canceled rather than Ended.
  in.ReleaseAll();
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_FALSE(in.GetKey(Key::W));
}
