// The narrow phase's quick rejection: whenever it calls two shapes apart from their boxes, the exact
// test agrees, for every kind of pair, near touching and at any size and distance from the origin.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/physics/contact_tests.h"

namespace {

using namespace platform;

Vec3 RandomUnit(Random& rng) {
  const Vec3 v = rng.OnUnitSphere();
  return v.SqrLength() > 0.0f ? v.Normalized() : Vec3::Up();
}

// A shape of the given kind around `at`, of about `size`, turned at random.
Shape RandomShape(ShapeKind kind, const Vec3& at, float size, Random& rng) {
  switch (kind) {
    case ShapeKind::Sphere: return Shape::Of(Sphere{at, size * rng.Range(0.1f, 1.0f)});
    case ShapeKind::Capsule: {
      const Vec3 d = RandomUnit(rng) * (size * rng.Range(0.0f, 1.0f));
      return Shape::Of(Capsule{at - d, at + d, size * rng.Range(0.05f, 0.5f)});
    }
    case ShapeKind::Box: {
      const Quat q = Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f));
      Box b;
      b.center = at;
      b.axis[0] = q * Vec3::Right();
      b.axis[1] = q * Vec3::Up();
      b.axis[2] = q * Vec3::Forward();
      b.half = {size * rng.Range(0.05f, 1.0f), size * rng.Range(0.05f, 1.0f), size * rng.Range(0.05f, 1.0f)};
      return Shape::Of(b);
    }
    case ShapeKind::Plane: {
      // Level, nearly level (a few thousandths off) and steep grounds.
      Vec3 n = rng.Value() < 0.5f ? Vec3{rng.Range(-0.004f, 0.004f), 1.0f, rng.Range(-0.004f, 0.004f)} : RandomUnit(rng);
      return Shape::Of(Plane{at, n.Normalized()});
    }
    default: return {};
  }
}

TEST(CertainlyApart, NeverContradictsTheExactTestForAnyPairOfShapes) {
  const ShapeKind kinds[] = {ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Box, ShapeKind::Plane};
  Random rng(20261225);
  int apart = 0, overlapping = 0;
  for (ShapeKind ka : kinds)
    for (ShapeKind kb : kinds) {
      if (ka == ShapeKind::Plane && kb == ShapeKind::Plane) continue;
      for (int i = 0; i < 4000; ++i) {
        // Sizes from centimetres to hundreds of units, placed up to thousands of units out, the second
        // shape at about touching distance from the first.
        const float size = std::pow(10.0f, rng.Range(-2.0f, 2.5f));
        const Vec3 origin = rng.InsideUnitSphere() * std::pow(10.0f, rng.Range(0.0f, 3.5f));
        const Shape a = RandomShape(ka, origin, size, rng);
        const Vec3 near = origin + RandomUnit(rng) * (size * rng.Range(0.0f, 3.0f));
        const Shape b = RandomShape(kb, near, size * rng.Range(0.3f, 1.5f), rng);
        const bool quick = shapes::CertainlyApart(a, shapes::BoundsOf(a), b, shapes::BoundsOf(b));
        const bool exact = shapes::Overlaps(a, b);
        if (quick) {
          ASSERT_FALSE(exact) << "kinds " << static_cast<int>(ka) << " and " << static_cast<int>(kb) << ", case " << i;
          ++apart;
        }
        overlapping += exact ? 1 : 0;
      }
    }
  // The cases hold both answers plenty of times.
  EXPECT_GT(apart, 5000);
  EXPECT_GT(overlapping, 5000);
}

TEST(CertainlyApart, TellsABallClearOfTheGroundAndOfAnotherBall) {
  const Shape ground = Shape::Of(Plane{{0, 0, 0}, {0, 1, 0}});
  const Shape high = Shape::Of(Sphere{{3, 1.0f, 4}, 0.5f});
  const Shape low = Shape::Of(Sphere{{3, 0.4f, 4}, 0.5f});
  const Shape far = Shape::Of(Sphere{{5, 1.0f, 4}, 0.5f});
  EXPECT_TRUE(shapes::CertainlyApart(high, shapes::BoundsOf(high), ground, shapes::BoundsOf(ground)));
  EXPECT_TRUE(shapes::CertainlyApart(ground, shapes::BoundsOf(ground), high, shapes::BoundsOf(high)));
  EXPECT_FALSE(shapes::CertainlyApart(low, shapes::BoundsOf(low), ground, shapes::BoundsOf(ground)));
  EXPECT_TRUE(shapes::CertainlyApart(high, shapes::BoundsOf(high), far, shapes::BoundsOf(far)));
  // Balls whose boxes just touch are left to the exact test.
  const Shape touching = Shape::Of(Sphere{{3, 1.0f, 5.0f}, 0.5f});
  EXPECT_FALSE(shapes::CertainlyApart(high, shapes::BoundsOf(high), touching, shapes::BoundsOf(touching)));
}

}  // namespace
