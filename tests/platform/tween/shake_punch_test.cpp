// Shakes and punches: they move the value around and always come back exactly to where it started.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/random.h"
#include "platform/tween/path_tween.h"
#include "tests/platform/tween/tween_test_support.h"

namespace {
using platform::Quat;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vec3;
using tween_test::kFrame;
using tween_test::TweenFixture;

using ShakeAndPunch = TweenFixture;

struct PathCase {
  const char* name;
  // Called inside the loop, after the pose is set, so the tween begins from that pose.
  std::function<Tween(Transform&)> start;
};

// How far the transform's pose is from where it started (units plus degrees).
float Deviation(const Transform& t, const Vec3& pos, const Vec3& scale, const Quat& rot) {
  // Adding units to degrees is good enough here because the sum is only compared with a small
  // threshold: whichever part a form moves, the sum grows.
  return Vec3::Distance(t.localPosition(), pos) + Vec3::Distance(t.localScale(), scale) +
         Quat::Angle(t.localRotation(), rot);
}

TEST_F(ShakeAndPunch, EveryFormMovesAndEndsExactlyAtTheStart) {
  const PathCase cases[] = {
      {"shake position", [](Transform& t) { return Tweens::ShakePosition(t, 1.0f, 5.0f, 10, 90.0f, false, true); }},
      {"shake position per axis",
       [](Transform& t) { return Tweens::ShakePosition(t, 1.0f, Vec3(0.15f, 0, 0.15f), 100, 90.0f, false, false); }},
      {"shake rotation", [](Transform& t) { return Tweens::ShakeRotation(t, 1.0f, 30.0f); }},
      {"punch position", [](Transform& t) { return Tweens::PunchPosition(t, {0, 1, 0}, 0.5f); }},
      {"punch scale", [](Transform& t) { return Tweens::PunchScale(t, {1, 1, 1}, 0.25f, 10, 1.0f); }},
      {"punch rotation", [](Transform& t) { return Tweens::PunchRotation(t, {0, 0, 45}, 0.5f, 10, 0.5f); }},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name, {1, 2, 3});
    // Position, scale and rotation all differ from their defaults, so a tween that ended at zero,
    // one or identity instead of at the starting pose would fail.
    t.SetLocalScale({2, 2, 2});
    t.SetLocalRotation(Quat::Euler(10, 20, 30));
    const Vec3 pos = t.localPosition(), scale = t.localScale();
    const Quat rot = t.localRotation();
    int done = 0;
    Tween tw = c.start(t).OnComplete([&] { ++done; });
    float furthest = 0.0f;
    // Ends when the finished tween is dropped, so the tween must keep its automatic kill. Steps of
    // a quarter frame give several looks at the swings between start and end.
    while (tw.IsActive()) {
      host.Step(1, kFrame / 4);
      furthest = std::fmax(furthest, Deviation(t, pos, scale, rot));
    }
    EXPECT_GT(furthest, 0.05f);
    // Compared exactly and not within a tolerance: a small remainder would add up when an object
    // is shaken again and again.
    EXPECT_EQ(t.localPosition(), pos);
    EXPECT_EQ(t.localScale(), scale);
    EXPECT_EQ(t.localRotation(), rot);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(ShakeAndPunch, ShakeIsTheSameForTheSameSeedAndDiffersForAnother) {
  auto record = [&](uint64_t seed) {
    // Seeding inside the recorder starts each run from the same random state. Without it the
    // second run would continue the generator where the first left off.
    platform::Random::Global().Seed(seed);
    Transform& t = Make("camera");
    Tweens::ShakePosition(t, 0.5f, 1.0f, 20);
    std::vector<Vec3> seen;
    for (int i = 0; i < 4; ++i) {
      host.Step(1, kFrame / 2);
      seen.push_back(t.localPosition());
    }
    return seen;
  };
  const auto first = record(7);
  EXPECT_EQ(record(7), first);
  EXPECT_NE(record(8), first);
}

TEST(ShakePath, FadeOutShrinksTheSwingsAndWithoutItEverySwingHasFullStrength) {
  // Both paths draw from this one generator in turn, so their directions may differ; the checks
  // below therefore compare lengths and not points.
  platform::Random random(3);
  const auto faded = platform::detail::BuildShakePath(1.0f, {2, 2, 2}, 10, 90.0f, true, random);
  const auto full = platform::detail::BuildShakePath(1.0f, {2, 2, 2}, 10, 90.0f, false, random);
  ASSERT_EQ(faded.size(), 11u);  // 10 swings in one second, plus the start and the end
  EXPECT_EQ(faded.front(), Vec3());
  EXPECT_EQ(faded.back(), Vec3());
  // Swing i of 10 has strength 2 * (1 - i / 10): 1.8 for the first and 0.2 for the ninth.
  EXPECT_NEAR(faded[1].Length(), 2.0f * 0.9f, 1e-4f);
  EXPECT_NEAR(faded[9].Length(), 2.0f * 0.1f, 1e-4f);
  // The first and last points are left out because they are the start itself, with length 0.
  for (size_t i = 1; i + 1 < full.size(); ++i) EXPECT_NEAR(full[i].Length(), 2.0f, 1e-4f) << i;
}

TEST(ShakePath, NoRandomnessGoesStraightBackAndForth) {
  platform::Random random(5);
  const auto path = platform::detail::BuildShakePath(1.0f, {1, 1, 1}, 6, 0.0f, false, random);
  // Starts at 2 because point 1 follows the start, which has no direction to reverse, and stops
  // before the last point, which is back at zero.
  for (size_t i = 2; i + 1 < path.size(); ++i) tween_test::ExpectNear(path[i], -path[i - 1]);
}

TEST(PunchPath, SwingsToThePunchThenBackPastTheStartByElasticity) {
  const Vec3 punch{0, 2, 0};
  const auto elastic = platform::detail::BuildPunchPath(0.5f, punch, 10, 1.0f);
  // Half a second at 10 swings per second gives 5 stretches and so 6 points. Point 1 is the full
  // punch, point 2 lies on the far side of the start, and point 3 is back on the punch's side but
  // smaller.
  ASSERT_EQ(elastic.size(), 6u);
  EXPECT_EQ(elastic[1], punch);
  EXPECT_LT(elastic[2].y, 0.0f);
  EXPECT_GT(elastic[3].y, 0.0f);
  EXPECT_LT(std::fabs(elastic[3].y), std::fabs(elastic[2].y));
  EXPECT_EQ(elastic.back(), Vec3());
  const auto stiff = platform::detail::BuildPunchPath(0.5f, punch, 10, 0.0f);
  for (const Vec3& p : stiff) EXPECT_GE(p.y, 0.0f);  // never swings back past the start
}

TEST_F(ShakeAndPunch, SnappedShakeWritesWholeUnits) {
  // The start is in whole units, so the snapped values and the exact return to the start can both
  // hold.
  Transform& t = Make("slider", {3, 4, 0});
  Tween tw = Tweens::ShakePosition(t, 1.0f, 5.0f, 10, 90.0f, true, true);
  while (tw.IsActive()) {
    host.Step(1, kFrame / 4);
    // Checked after each step, since the end position alone is whole with or without snapping.
    const Vec3 p = t.localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
    EXPECT_EQ(p.z, std::round(p.z));
  }
  EXPECT_EQ(t.localPosition(), Vec3(3, 4, 0));
}

}  // namespace
