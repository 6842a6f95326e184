/*
 * Checks how browser events turn into engine input: key codes into keys, CSS positions into screen
 * pixels, touch identifiers into small finger numbers. The first two are plain conversions,
 * checked value by value. FingerIds remembers which touches are down, so in its tests the order of
 * the Begin, End and Clear calls decides the numbers expected.
 */
#include "app/web/browser_input.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace app::web {
namespace {

using platform::Key;

TEST(BrowserInput, KeyCodesMapToTheEngineKeys) {
  struct Case {
    const char* code;
    Key key;
  };
  // The last five must give None: a number past F12, a letter in place of the number, the wrong
  // case, an empty code and a key without a counterpart.
  const Case cases[] = {
      {"KeyA", Key::A},        {"KeyZ", Key::Z},          {"Digit0", Key::Alpha0},   {"Digit9", Key::Alpha9},
      {"Space", Key::Space},   {"Enter", Key::Return},    {"Escape", Key::Escape},   {"ShiftLeft", Key::LeftShift},
      {"AltRight", Key::RightAlt}, {"ArrowUp", Key::UpArrow}, {"F1", Key::F1},      {"F12", Key::F12},
      {"F13", Key::None},      {"Fx", Key::None},         {"Keya", Key::None},       {"", Key::None},
      {"MetaLeft", Key::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromDomCode(c.code), c.key) << c.code;
}

TEST(BrowserInput, CssPositionsBecomeDevicePixelsFromTheBottomLeft) {
  // A 640x288 CSS canvas drawn at twice its size.
  const platform::Vec2 p = CssToScreen(100, 50, 640, 288, 1280, 576);
  // The scale is 1280 / 640 = 2, so x is 200. The 50 from the top becomes 100, and 576 - 100 = 476
  // from the bottom.
  EXPECT_FLOAT_EQ(p.x, 200.0f);
  EXPECT_FLOAT_EQ(p.y, 576.0f - 100.0f);
  const platform::Vec2 corner = CssToScreen(640, 288, 640, 288, 1280, 576);
  EXPECT_FLOAT_EQ(corner.x, 1280.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST(BrowserInput, EachFingerOnTheGlassHasItsOwnSmallId) {
  FingerIds ids;
  // Browsers number touches as they like; the engine sees 0, 1, ... and a lifted finger's id is reused.
  EXPECT_EQ(ids.Begin(4711), 0);
  EXPECT_EQ(ids.Begin(99), 1);
  EXPECT_EQ(ids.Begin(4711), 0) << "a touch already down keeps its finger";
  EXPECT_EQ(ids.Find(99), 1);
  EXPECT_EQ(ids.End(4711), 0);
  EXPECT_EQ(ids.Find(4711), -1);
  // Finger 0 was freed by the End above, while touch 99 still holds 1.
  EXPECT_EQ(ids.Begin(5000), 0);
  EXPECT_EQ(ids.down(), 2);
  EXPECT_EQ(ids.End(12345), -1) << "an unknown touch ends nothing";
}

TEST(BrowserInput, FingersBeyondTheLimitAreIgnoredAndNeverTakeTheMouseFinger) {
  FingerIds ids;
  for (int i = 0; i < FingerIds::kMaxFingers; ++i) {
    const int finger = ids.Begin(1000 + i);
    EXPECT_EQ(finger, i);
    EXPECT_NE(finger, platform::Input::kPointerFingerId);
  }
  // With every finger taken the touch is not remembered either, so Find and End do not know it
  // until Clear makes room.
  EXPECT_EQ(ids.Begin(1), -1);
  EXPECT_EQ(ids.Find(1), -1);
  EXPECT_EQ(ids.End(1), -1);
  ids.Clear();
  EXPECT_EQ(ids.down(), 0);
  EXPECT_EQ(ids.Begin(1), 0);
}

}  // namespace
}  // namespace app::web
