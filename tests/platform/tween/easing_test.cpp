/*
 * Samples the easing curves at fixed times, compares them with values worked out by hand, then
 * checks clamping and the lookup between curves and their names in both directions. The tests
 * share no state.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using platform::Ease;

struct Point {
  Ease ease;
  float half;  // progress at t = 0.5
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const float s = std::sqrt(0.5f);  // sin / cos of 45 degrees
  // InSine at halfway is 1 - cos 45 = 0.2929, OutSine is sin 45 = 0.7071, and OutCubic is 1 -
  // 0.5^3 = 0.875.
  const Point points[] = {
      {Ease::Linear, 0.5f},    {Ease::InSine, 1.0f - s},  {Ease::OutSine, s},      {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},    {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f},
      {Ease::OutBack, 1.0876975f},  // overshoots by almost 9 % halfway
  };
  for (const Point& p : points) {
    SCOPED_TRACE(platform::EaseName(p.ease));
    EXPECT_NEAR(platform::Evaluate(p.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(p.ease, 0.5f), p.half, 1e-4f);
    EXPECT_NEAR(platform::Evaluate(p.ease, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(Easing, OutBackOvershootsBeforeSettling) {
  float highest = 0.0f;
  // The peak, about 1.10, lies near t = 0.58, so the midpoint alone would miss it.
  for (int i = 0; i <= 100; ++i) highest = std::fmax(highest, platform::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(highest, 1.09f);
  EXPECT_LT(highest, 1.11f);
}

TEST(Easing, TimeOutsideZeroToOneIsClamped) {
  EXPECT_EQ(platform::Evaluate(Ease::OutQuad, -2.0f), 0.0f);
  EXPECT_EQ(platform::Evaluate(Ease::OutQuad, 3.0f), 1.0f);
}

TEST(Easing, ContentNamesFindTheirCurvesAndUnknownNamesAreRefused) {
  const char* names[] = {"Linear", "InSine", "OutSine", "InOutSine", "OutQuad", "OutBack"};
  for (const char* name : names) {
    Ease e = Ease::Linear;
    ASSERT_TRUE(platform::EaseFromName(name, &e)) << name;
    EXPECT_STREQ(platform::EaseName(e), name);
  }
  // Starts on a curve that neither lookup below could plausibly pick, so a fallback written on
  // failure would show. Matching is case-sensitive.
  Ease untouched = Ease::OutCubic;
  EXPECT_FALSE(platform::EaseFromName("outback", &untouched));
  EXPECT_FALSE(platform::EaseFromName("", &untouched));
  EXPECT_EQ(untouched, Ease::OutCubic);
}

}  // namespace
