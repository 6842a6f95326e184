// Rotations in the left-handed, Y-up, Z-forward world: Euler angles applied Z, then X, then Y; the
// matrix form agrees with the quaternion form; EulerAngles gives back an equivalent rotation.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/mat4.h"
#include "platform/core/random.h"
#include "platform/core/quat.h"

namespace {

using platform::Mat4;
using platform::Quat;
using platform::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct TurnCase {
  Vec3 euler;  // degrees
  Vec3 in;
  Vec3 out;
};

TEST(QuatEuler, TurnsDirectionsTheWayALeftHandedPlayerLooks) {
  const TurnCase cases[] = {
      {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},   // yaw right
      {{0, -90, 0}, Vec3::Forward(), Vec3::Left()},
      {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},    // pitching +90 about X looks down
      {{-90, 0, 0}, Vec3::Forward(), Vec3::Up()},
      {{0, 0, 90}, Vec3::Right(), Vec3::Up()},        // roll
      {{0, 180, 0}, Vec3::Right(), Vec3::Left()},
      // Z, then X, then Y: pitch first turns up into forward, then yaw turns forward into right.
      {{90, 90, 0}, Vec3::Up(), Vec3::Right()},
      // Roll first turns right into up, which the yaw then leaves alone.
      {{0, 90, 90}, Vec3::Right(), Vec3::Up()},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    const Quat q = Quat::Euler(c.euler);
    ExpectNear(q * c.in, c.out);
    ExpectNear(Mat4::Rotate(q).MultiplyVector(c.in), c.out);
  }
}

TEST(QuatEuler, EulerAnglesRoundTripToTheSameRotationInZeroTo360) {
  const Vec3 table[] = {{0, 0, 0},      {10, 20, 30},  {-10, -20, -30}, {45, 200, 300}, {89.5f, 10, 20},
                        {-89.5f, 10, 20}, {90, 30, 0},  {-90, 30, 0},    {120, 0, 0},    {0, -1e-5f, 0},
                        {1e-5f, 359.99f, -1e-5f}, {33, 66, 99}};
  for (const Vec3& e : table) {
    SCOPED_TRACE(testing::Message() << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")");
    const Quat q = Quat::Euler(e);
    const Vec3 back = q.EulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    const Quat again = Quat::Euler(back);
    for (const Vec3& axis : {Vec3::Forward(), Vec3::Up(), Vec3::Right()}) ExpectNear(again * axis, q * axis, 2e-4f);
  }
  // Away from the poles the angles themselves come back (wrapped into 0..360).
  ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  ExpectNear(Quat::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(QuatLookRotation, PointsForwardAtTheTargetWithUpKeptUp) {
  const Vec3 dirs[] = {{1, 0, 1}, {0, 0, -1}, {-3, 2, 1}, {0, -1, 0.001f}, {0, 1, 0}};
  for (const Vec3& d : dirs) {
    SCOPED_TRACE(testing::Message() << "towards " << d.x << ", " << d.y << ", " << d.z);
    const Quat q = Quat::LookRotation(d);
    ExpectNear(q * Vec3::Forward(), d.Normalized());
    // The right-hand side stays level (no roll) whenever the direction is not straight up or down.
    if (std::fabs(d.Normalized().y) < 0.99f) {
      EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-4f);
  }
  ExpectNear(Quat::LookRotation({1, 0, 1}) * Vec3::Up(), Vec3::Up());
}

TEST(QuatSlerp, GoesTheShortWayAndRotateTowardsStopsAtTheLimit) {
  const Quat a = Quat::Euler(0, 10, 0);
  const Quat b = Quat::Euler(0, 350, 0);  // 20 degrees away the short way
  ExpectNear(Quat::Slerp(a, b, 0.5f) * Vec3::Forward(), Vec3::Forward());
  EXPECT_NEAR(Quat::Angle(a, b), 20.0f, 1e-2f);
  EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 5.0f)), 5.0f, 1e-2f);
  ExpectNear(Quat::RotateTowards(a, b, 45.0f) * Vec3::Forward(), b * Vec3::Forward());
}

TEST(QuatFromTo, TurnsOneDirectionOntoAnotherIncludingOpposites) {
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}};
  for (const auto& p : pairs) ExpectNear(Quat::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());
}

TEST(Mat4, TrsInverseUndoesThePoseAndPerspectiveMapsTheNearPlaneToMinusOne) {
  const Mat4 m = Mat4::TRS({3, -2, 5}, Quat::Euler(20, 70, -15), {2, 0.5f, 3});
  const Vec3 p{1.5f, -4, 0.25f};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear((m * m.Inverse()).MultiplyPoint3x4(p), p);
  const Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-3f);
}

// World poses are compared bit for bit downstream (a collider's shape is rebuilt only when its numbers
// change), so the product must give exactly the textbook sum, in its order, for any numbers.
TEST(Mat4, ProductIsTheTextbookSumToTheBit) {
  platform::Random rng(77);
  const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, 3e30f};
  for (int round = 0; round < 200; ++round) {
    Mat4 a, b;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        a.m[c][r] = round % 4 == 0 ? specials[rng.Range(0, 6)] : rng.Range(-100.0f, 100.0f);
        b.m[c][r] = round % 3 == 0 ? specials[rng.Range(0, 6)] : rng.Range(-100.0f, 100.0f);
      }
    const Mat4 p = a * b;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.m[k][r] * b.m[c][k];
        EXPECT_EQ(std::memcmp(&s, &p.m[c][r], sizeof s), 0) << "round " << round << ", column " << c << ", row " << r;
      }
  }
}

}  // namespace
