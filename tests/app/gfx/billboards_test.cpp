// Camera-facing strips and particles, and stateless particle bursts.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gfx/billboards.h"
#include "app/gfx/particle_burst.h"

namespace {

using app::BillboardVertex;
using platform::Vec3;

TEST(TrailStrip, RibbonTurnsItsFaceToTheCamera) {
  app::TrailStrip trail;
  trail.points = {{-5, 0, 10}, {0, 1, 12}, {5, 0, 14}, {9, -2, 20}};
  const Vec3 camera{0, 2, 0};
  std::vector<BillboardVertex> v;
  app::AppendTrail(trail, camera, v);
  // Four points make three segments of two triangles each: 3 * 6 = 18 vertices.
  ASSERT_EQ(v.size(), 18u);
  // At every point the ribbon widens at right angles to both the line of sight and the trail itself,
  // so the camera always sees its full width.
  for (size_t k = 0; k < trail.points.size(); ++k) {
    // The last point starts no segment, so it is read from the end of segment 2: for k = 3 the
    // left edge is v[17] and the right edge v[16], while k = 1 uses v[6] and v[7].
    const size_t segment = k < 3 ? k : 2;
    const BillboardVertex& left = v[6 * segment + (k < 3 ? 0 : 5)];
    const BillboardVertex& right = v[6 * segment + (k < 3 ? 1 : 4)];
    const Vec3 across = (right.position - left.position).Normalized();
    const Vec3 p = trail.points[k];
    // The trail's direction at an inner point runs from its previous to its next neighbour, so for
    // k = 1 it is (5, 0, 14) - (-5, 0, 10) = (10, 0, 4). The two end points have one neighbour and
    // use their single segment.
    const Vec3 along = (trail.points[k < 3 ? k + 1 : k] - trail.points[k > 0 ? k - 1 : k]).Normalized();
    EXPECT_NEAR((left.position + right.position).x * 0.5f, p.x, 1e-4f) << k;
    EXPECT_NEAR(Vec3::Dot(across, (camera - p).Normalized()), 0.0f, 1e-4f) << k;
    EXPECT_NEAR(Vec3::Dot(across, along), 0.0f, 1e-4f) << k;
  }
}

TEST(TrailStrip, WidthAndColourRunFromFirstPointToLast) {
  app::TrailStrip trail;
  trail.points = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
  trail.startWidth = 0.4f;
  trail.endWidth = 0.0f;
  trail.startColor = {1, 0, 0, 1};
  trail.endColor = {1, 0, 0, 0};
  std::vector<BillboardVertex> v;
  app::AppendTrail(trail, {0, 0, 0}, v);
  ASSERT_EQ(v.size(), 12u);
  // An end width of 0 makes the last point's two edges coincide, while the first pair stays 0.4
  // apart.
  EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), 0.4f, 1e-5f);   // first point's two edges
  EXPECT_NEAR(Vec3::Distance(v[10].position, v[11].position), 0.0f, 1e-5f);  // last point (r1, l1)
  EXPECT_FLOAT_EQ(v[0].color.a, 1.0f);
  EXPECT_FLOAT_EQ(v[11].color.a, 0.0f);
}

TEST(TrailStrip, RepeatedPointsAreSkippedAndOnePointDrawsNothing) {
  std::vector<BillboardVertex> v;
  app::TrailStrip one;
  one.points = {{1, 1, 1}, {1, 1, 1}};
  app::AppendTrail(one, {0, 0, 0}, v);
  // The shared vector has to be still empty here, because the next call appends to it and the
  // count of 6 below must come from that call alone.
  EXPECT_TRUE(v.empty());
  app::TrailStrip repeated;
  repeated.points = {{0, 0, 3}, {0, 0, 3}, {1, 0, 3}};
  app::AppendTrail(repeated, {0, 0, 0}, v);
  // Dropping the repeated point leaves one segment, hence two triangles.
  EXPECT_EQ(v.size(), 6u);
}

TEST(Particles, QuadIsCentredOnTheParticleAndSpansTheCameraAxes) {
  std::vector<BillboardVertex> v;
  app::AppendParticles({{{3, 4, 5}, 2.0f, {}}}, {1, 0, 0}, {0, 1, 0}, v);
  ASSERT_EQ(v.size(), 6u);
  Vec3 lo = v[0].position, hi = v[0].position;
  for (const BillboardVertex& p : v) {
    lo = Vec3::Min(lo, p.position);
    hi = Vec3::Max(hi, p.position);
  }
  // Size 2 is the full side, so the quad reaches 1 each way from (3, 4, 5): x from 2 to 4 and y
  // from 3 to 5. Both camera axes lack a z part, so z stays 5.
  EXPECT_EQ(lo, (Vec3{2, 3, 5}));
  EXPECT_EQ(hi, (Vec3{4, 5, 5}));
}

TEST(ParticleBurst, StartsAtTheOriginThinsOutAndEnds) {
  app::BurstSettings burst;
  burst.count = 40;
  const Vec3 origin{1, 2, 3};
  std::vector<app::Particle> at0;
  app::SampleBurst(burst, origin, {0, 1, 0}, 9, 0.0f, at0);
  ASSERT_EQ(at0.size(), 40u);
  for (const app::Particle& p : at0) EXPECT_EQ(p.position, origin);

  size_t previous = at0.size();
  // Each age is sampled afresh with seed 9 rather than stepped from the last one, so the counts
  // are comparable only because the seed stays the same.
  for (float age = 0.1f; age < 1.0f; age += 0.1f) {
    std::vector<app::Particle> now;
    app::SampleBurst(burst, origin, {0, 1, 0}, 9, age, now);
    EXPECT_LE(now.size(), previous) << age;  // particles only ever die
    previous = now.size();
  }
  std::vector<app::Particle> end;
  // The lifetime itself already counts as over: sampling at exactly that age gives no particles.
  app::SampleBurst(burst, origin, {0, 1, 0}, 9, burst.lifetime, end);
  EXPECT_TRUE(end.empty());
  EXPECT_TRUE(app::BurstFinished(burst, burst.lifetime));
  EXPECT_FALSE(app::BurstFinished(burst, 0.5f * burst.lifetime));
}

TEST(ParticleBurst, SameSeedReplaysAndNarrowSpreadFollowsTheDirection) {
  app::BurstSettings burst;
  // With no spread and no gravity nothing may push a particle off the X axis, which is what the y
  // check below relies on.
  burst.spread = 0.0f;
  burst.gravity = {};
  std::vector<app::Particle> a, b, c;
  app::SampleBurst(burst, {}, {1, 0, 0}, 5, 0.3f, a);
  app::SampleBurst(burst, {}, {1, 0, 0}, 5, 0.3f, b);
  app::SampleBurst(burst, {}, {1, 0, 0}, 6, 0.3f, c);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_GT(a[i].position.x, 0.0f);
    EXPECT_NEAR(a[i].position.y, 0.0f, 1e-5f);
  }
  // A different particle count is enough to tell the seeds apart; the first positions are compared
  // only when the counts match.
  EXPECT_FALSE(a.size() == c.size() && a[0].position == c[0].position);
}

}  // namespace
