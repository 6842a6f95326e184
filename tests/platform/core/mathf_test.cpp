// The scalar helpers the game's rules are written in, and the string parsers used for options and
// content: tables of the cases that matter (wrapping, signs, partial input).
#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "platform/core/strings.h"
#include "platform/core/vec.h"

namespace {

using namespace platform;

TEST(Mathf, AnglesWrapAndStepTheShortWay) {
  struct Case {
    float a, b, delta;
  };
  // Each delta is b - a wrapped to the short way round: 10 - 350 = -340 becomes 20. An exact half
  // turn is +180 whichever way it is asked, so {0, -180} expects 180, and whole turns drop out, so
  // 720 to 5 is 5.
  const Case cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 5, 5}, {-30, 30, 60}};
  for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
  EXPECT_NEAR(Repeat(370, 360), 10, 1e-4f);
  EXPECT_NEAR(Repeat(-10, 360), 350, 1e-4f);
  // The value climbs to 2 and comes back down, so 3.5 lands at 4 - 3.5 = 0.5.
  EXPECT_NEAR(PingPong(3.5f, 2), 0.5f, 1e-5f);
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // Only 20 degrees remain, less than the step of 50, so the result is the target itself.
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
  // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4f);
}

TEST(Mathf, StepsAndInterpolationsNeverOvershoot) {
  EXPECT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(MoveTowards(0, 10, 30), 10);
  EXPECT_EQ(MoveTowards(0, -10, 3), -3);
  // Lerp holds its fraction to at most 1, while LerpUnclamped carries on past the end.
  EXPECT_EQ(Lerp(0, 10, 2), 10);
  EXPECT_EQ(LerpUnclamped(0, 10, 2), 20);
  // A range of no width gives 0 instead of dividing by zero.
  EXPECT_EQ(InverseLerp(5, 5, 7), 0);
  EXPECT_NEAR(InverseLerp(0, 10, 2.5f), 0.25f, 1e-6f);
  EXPECT_EQ(SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  // The target is 5 away, so a step of 1 ends at (0.6, 0.8, 0), whose length is the step.
  const Vec3 v = Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1);
  EXPECT_NEAR(v.Length(), 1, 1e-5f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3::Forward()), 90, 1e-3f);
  EXPECT_NEAR(Vec3::Cross(Vec3::Up(), Vec3::Forward()).x, 1, 1e-6f);  // up x forward = right
}

TEST(Strings, ParsersAcceptWholeNumbersOnly) {
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  };
  // Blanks around a number are accepted, but trailing characters are not. 99999999999 does not fit
  // a 32-bit int and must be refused, not wrapped.
  const IntCase ints[] = {{"42", true, 42},  {" -7 ", true, -7}, {"", false, 0},       {"12x", false, 0},
                          {"1.5", false, 0}, {"x", false, 0},    {"99999999999", false, 0}};
  for (const IntCase& c : ints) {
    int v = 0;
    EXPECT_EQ(ParseInt(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  float f = 0;
  EXPECT_TRUE(ParseFloat("2.5", f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(ParseFloat("2.5s", f));
  EXPECT_FALSE(ParseFloat("", f));
  EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Format("%d-%s", 3, "x"), "3-x");
  EXPECT_EQ(Trim("  a b \n"), "a b");
}

}  // namespace
