// The run's random source: integer ranges leave out the top, float ranges can give both ends and
// nothing outside them, and a seed always gives the same sequence.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/core/random.h"

namespace {

using platform::Random;

TEST(RandomIntRange, NeverGivesTheTopAndGivesEveryOtherValueAboutEvenly) {
  struct Case {
    int lo, hi;
  };
  // The top is left out, so {10, 11} can only give 10, and {-3, -1} gives -3 and -2.
  const Case cases[] = {{0, 3}, {-5, 5}, {10, 11}, {-3, -1}};
  Random r(42);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.lo << ", " << c.hi << ")");
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
      int v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      ++counts[v];
    }
    // For {-5, 5} this is 60000 / 10 = 6000, so each count may be off by 300.
    const double expected = static_cast<double>(draws) / (c.hi - c.lo);
    // The map holds only values that were drawn, so with the bounds asserted above, a size equal
    // to the width means none was missed.
    EXPECT_EQ(static_cast<int>(counts.size()), c.hi - c.lo);
    for (const auto& [value, n] : counts) EXPECT_NEAR(n, expected, expected * 0.05) << "value " << value;
  }
}

TEST(RandomIntRange, EmptyRangesGiveTheLowerBoundAndTheWidestRangeDoesNotOverflow) {
  Random r(3);
  EXPECT_EQ(r.Range(7, 7), 7);
  EXPECT_EQ(r.Range(7, 2), 7);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width, 2^32 - 1, does not fit a signed int, so a plain hi - lo would overflow. Seeing
    // both signs shows the draws are not stuck on one side of zero.
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomFloatRange, GivesBothEndsExactlyAndNothingOutside) {
  // A range whose width rounds up in float: the top draw must still not pass the upper bound.
  const float lo = -110.648544f, hi = 0.0447003506f;
  Random r(7);
  bool sawLo = false, sawHi = false;
  double sum = 0;
  long long n = 0;
  // The loop ends once both exact ends have turned up. The cap keeps it finite if one never does,
  // and the checks after it then fail.
  for (; n < 80'000'000 && !(sawLo && sawHi); ++n) {
    const float v = r.Range(lo, hi);
    ASSERT_GE(v, lo) << "draw " << n;
    ASSERT_LE(v, hi) << "draw " << n;
    sawLo |= v == lo;
    sawHi |= v == hi;
    // Summing in double keeps the small additions that a float total would round away over a long
    // run.
    sum += v;
  }
  EXPECT_TRUE(sawLo) << "after " << n << " draws";
  EXPECT_TRUE(sawHi) << "after " << n << " draws";
  EXPECT_NEAR(sum / static_cast<double>(n), (lo + hi) / 2.0, 0.05);
}

TEST(RandomFloatRange, ValueStaysInZeroToOneAndSpreadsEvenly) {
  Random r(11);
  int buckets[10] = {};
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Value() may return exactly 1, which would index one past the array, so it counts in the last
    // bucket; 0.37 goes to bucket 3.
    ++buckets[v >= 1.0f ? 9 : static_cast<int>(v * 10)];
  }
  for (int b : buckets) EXPECT_NEAR(b, draws / 10, draws / 10 * 0.05);
}

TEST(RandomSeed, TheSameSeedGivesTheSameSequenceAndAnotherSeedDoesNot) {
  Random a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // The |= does not short-circuit, so c draws on every pass and stays in step with a and b.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  a.Seed(5);
  b.Seed(5);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomShapes, PointsLieInsideOrOnTheirShapes) {
  Random r(9);
  for (int i = 0; i < 2000; ++i) {
    // Squared length against 1 tests the same bound as length without a square root.
    EXPECT_LE(r.InsideUnitSphere().SqrLength(), 1.0f);
    EXPECT_LE(r.InsideUnitCircle().SqrLength(), 1.0f);
    EXPECT_NEAR(r.OnUnitSphere().Length(), 1.0f, 1e-4f);
  }
}

}  // namespace
