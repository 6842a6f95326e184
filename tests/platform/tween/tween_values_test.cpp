// Getter/setter tweens for values the tweening module does not know, and rotation modes.
#include <gtest/gtest.h>

#include "tests/platform/tween/tween_test_support.h"

namespace {
using platform::Color;
using platform::Ease;
using platform::Quat;
using platform::RotateMode;
using platform::Transform;
using platform::Tweens;
using platform::UpdateClock;
using platform::Vec3;
using tween_test::Gauge;
using tween_test::TweenFixture;

using TweenValues = TweenFixture;

// Two frames of 0.125 s make up the first 0.25 s, so a linear ease from the getter's 0 to 1 over
// 0.5 s stands at exactly 0.5.
TEST_F(TweenValues, FloatTweenReachesItsValueThroughTheSetter) {
  auto* g = host.Create("fire timer")->AddComponent<Gauge>();
  platform::TweenFloat(
      g, [g] { return g->value; }, [g](float v) { g->value = v; }, 1.0f, 0.5f)
      .SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_FLOAT_EQ(g->value, 0.5f);
  Run(0.25f);
  // An exact comparison: the last setter call has to pass the end value itself, not a sum of small
  // steps that comes close to it.
  EXPECT_EQ(g->value, 1.0f);
}

TEST_F(TweenValues, IntegerCountRisesToItsEndWhilePausedOnTheUnscaledClock) {
  host.clock().SetTimeScale(0.0f);
  std::vector<int> shown;
  // With the time scale at 0 only the unscaled clock can move this tween. The setter captures
  // `shown` by reference, so the tween has to end within this test.
  platform::TweenInt(nullptr, 100, 300, 0.5f, [&](int v) { shown.push_back(v); }).SetUpdate(UpdateClock::Unscaled);
  Run(0.5f);
  ASSERT_FALSE(shown.empty());
  // The first value shown must already be past the start: the tween may not spend a call on
  // writing 100 again.
  EXPECT_GT(shown.front(), 100);
  EXPECT_EQ(shown.back(), 300);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenValues, AlphaTweenKeepsTheColourThatOthersSet) {
  auto* g = host.Create("banner")->AddComponent<Gauge>();
  g->color = {1, 0, 0, 1};
  platform::TweenAlpha(
      g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_FLOAT_EQ(g->color.a, 0.5f);
  // The current alpha is passed back in, so only red and green change. The fade must then write
  // its alpha onto the colour it finds, since a colour remembered from the start would bring the
  // red back.
  g->color = Color(0, 1, 0, g->color.a);  // recoloured by someone else mid-fade
  Run(0.5f);
  EXPECT_EQ(g->color, Color(0, 1, 0, 0));
}

TEST_F(TweenValues, ColourTweenEndsOnItsColour) {
  auto* g = host.Create("icon")->AddComponent<Gauge>();
  platform::TweenColor(
      g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.25f);
  Run(0.25f);
  EXPECT_EQ(g->color, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

struct RotateCase {
  const char* name;
  Vec3 start;  // Euler degrees
  Vec3 euler;
  RotateMode mode;
  Quat half;  // orientation halfway (linear ease)
  Quat end;
};

TEST_F(TweenValues, RotationsTurnAsTheirModeSays) {
  // Fast reduces 270 to -90, so halfway is -45; FastBeyond360 keeps all 720 degrees, so halfway is
  // 360. For the two adding modes the order of the product decides the axis: the added turn stands
  // on the left for world axes and on the right for the object's own.
  const RotateCase cases[] = {
      {"fast takes the short way", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, Quat::Euler(0, -45, 0),
       Quat::Euler(0, 270, 0)},
      {"beyond 360 spins", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, Quat::Euler(0, 360, 0),
       Quat::Euler(0, 720, 0)},
      {"adds about the world x axis", {0, 90, 0}, {88.5f, 0, 0}, RotateMode::WorldAxisAdd,
       Quat::Euler(44.25f, 0, 0) * Quat::Euler(0, 90, 0), Quat::Euler(88.5f, 0, 0) * Quat::Euler(0, 90, 0)},
      {"adds about its own axes", {0, 90, 0}, {88.5f, 0, 0}, RotateMode::LocalAxisAdd,
       Quat::Euler(0, 90, 0) * Quat::Euler(44.25f, 0, 0), Quat::Euler(0, 90, 0) * Quat::Euler(88.5f, 0, 0)},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name);
    t.SetRotation(Quat::Euler(c.start));
    Tweens::Rotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
    Run(0.5f);
    // The angle between orientations is compared, not Euler numbers, because 270 and -90 about y
    // are the same orientation.
    EXPECT_LT(Quat::Angle(t.rotation(), c.half), 0.05f);
    Run(0.5f);
    EXPECT_LT(Quat::Angle(t.rotation(), c.end), 0.05f);
  }
}

TEST_F(TweenValues, QuaternionTweenTurnsTheShortWayWithOvershoot) {
  Transform& t = Make("lid");
  Tweens::LocalRotateQuaternion(t, Quat::Euler(0, 0, 90), 1.0f).SetEase(Ease::OutBack);
  float most = 0.0f;
  // The angle is sampled after every frame because the overshoot is gone again by the end of the
  // second.
  for (int i = 0; i < 8; ++i) {
    Run(0.125f);
    most = std::fmax(most, Quat::Angle(t.localRotation(), Quat::Identity()));
  }
  EXPECT_GT(most, 95.0f);  // OutBack swings past the end
  EXPECT_LT(Quat::Angle(t.localRotation(), Quat::Euler(0, 0, 90)), 0.01f);
}

}  // namespace
