// Rigid bodies: gravity, resting on the ground without drift, kinematic bodies, frozen axes, the force
// modes, and contact enter.
#include <cmath>

#include "tests/platform/physics/physics_test_support.h"

namespace {

using namespace platform;
using physics_test::kStep;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

// Drops, pushes and moves rigid bodies in the fixture's world and compares them with results
// worked out by hand. Bodies are set up through their public fields, forces are queued, and frames
// of one physics step each carry them out, so expected values are read only after stepping. Tests
// that loop over cases destroy their objects and run a frame before the next case, so that
// leftovers do not collide with it. The collision tests read contacts from recorders on both
// objects.
class Bodies : public PhysicsFixture {
 protected:
  Rigidbody* Ball(const Vec3& pos, float radius = 0.5f) {
    SphereCollider* c = Sphere("ball", pos, radius);
    return c->gameObject().AddComponent<Rigidbody>();
  }
};

TEST_F(Bodies, FallAndComeToRestOnEveryKindOfGroundWithoutDrifting) {
  for (const char* ground : {"plane", "terrain", "box"}) {
    SCOPED_TRACE(ground);
    // The corner position suits the terrain: its one cell of 100 then spans -50 to 50 and lies
    // under the ball. The plane is only affected by the height, 0, and the box is moved below so
    // that its top is at 0 too.
    SceneObject* g = Object("ground", {-50, 0, -50});
    const std::string kind = ground;
    if (kind == "plane") g->AddComponent<PlaneCollider>();
    if (kind == "terrain") {
      ASSERT_TRUE(g->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, 0, 0, 0}, 100.0f));
    }
    if (kind == "box") {
      g->transform().SetPosition({0, -0.5f, 0});
      g->AddComponent<BoxCollider>()->size = {100, 1, 100};
    }
    // Placed slightly off the origin, so a sideways pull towards or away from it would show in x
    // or z.
    Rigidbody* ball = Ball({0.3f, 5, 0.2f});
    Frames(180);  // 3 s: long since landed
    const Vec3 rest = ball->position();
    EXPECT_NEAR(rest.y, 0.5f, 2e-3f);
    EXPECT_NEAR(rest.x, 0.3f, 1e-5f);
    EXPECT_NEAR(rest.z, 0.2f, 1e-5f);
    EXPECT_LT(ball->speed(), 1e-3f);
    Frames(600);  // 10 more seconds at rest
    // Compared with the recorded resting place and not with 0.5, at a much tighter tolerance,
    // because this looks for slow creep and not for how deep the ball settled.
    EXPECT_NEAR(ball->position().y, rest.y, 1e-5f);
    EXPECT_NEAR(ball->position().x, rest.x, 1e-5f);
    host.scenes().Destroy(&ball->gameObject());
    host.scenes().Destroy(g);
    Frames(1);
  }
}

TEST_F(Bodies, FallUnderGravityWithDrag) {
  // The two balls are 10 apart and there is no ground, so nothing but gravity and drag acts on
  // them.
  Rigidbody* free = Ball({0, 100, 0});
  Rigidbody* dragged = Ball({10, 100, 0});
  dragged->drag = 1.0f;
  Frames(60);
  // One second of semi-implicit Euler at 60 steps: v = 9.81, y = 100 - 9.81 × (61 / 120).
  EXPECT_NEAR(free->velocity.y, -9.81f, 1e-3f);
  // The velocity is updated before the position, so step k moves the ball 9.81 × k / 3600. The
  // steps 1 to 60 add up to 1830, which gives a fall of 4.987, a little more than the exact 4.905.
  EXPECT_NEAR(free->position().y, 100.0f - 9.81f * 61.0f / 120.0f, 1e-3f);
  // Both velocities are negative, so greater means slower: the dragged ball must have lost more
  // than a quarter of the free ball's speed.
  EXPECT_GT(dragged->velocity.y, free->velocity.y * 0.75f);
  EXPECT_LT(dragged->velocity.y, 0.0f);
}

TEST_F(Bodies, KinematicBodiesStayPutUntilMovedAndPushOthers) {
  Ground();
  Rigidbody* k = Ball({0, 5, 0});
  k->isKinematic = true;
  k->AddForce({100, 0, 0}, ForceMode::Impulse);
  Frames(30);
  // Neither gravity nor the impulse may touch a kinematic body, so the position is compared
  // exactly.
  EXPECT_EQ(k->position(), (Vec3{0, 5, 0}));
  k->MovePosition({1, 5, 0});
  Frames(1);
  EXPECT_EQ(k->position(), (Vec3{1, 5, 0}));
  // A ball resting on a rising kinematic platform is carried up.
  SceneObject* platform = Object("platform", {20, 0.5f, 0});
  platform->AddComponent<BoxCollider>()->size = {4, 1, 4};
  auto* lift = platform->AddComponent<Rigidbody>();
  lift->isKinematic = true;
  // The platform's top is at 0.5 + 0.5 = 1 and the ball's radius is 0.5, so the rider starts in
  // contact and does not drop first.
  Rigidbody* rider = Ball({20, 1.5f, 0});
  Frames(30);
  for (int i = 1; i <= 60; ++i) {
    // Rises 0.05 per step, 3 units in 60 steps. The top ends at 4, which puts the rider's centre
    // at 4.5.
    lift->MovePosition({20, 0.5f + 0.05f * static_cast<float>(i), 0});
    Frames(1);
  }
  EXPECT_NEAR(lift->position().y, 3.5f, 1e-4f);
  EXPECT_NEAR(rider->position().y, 4.5f, 0.05f);
}

TEST_F(Bodies, KeepFrozenAxes) {
  struct Case {
    int constraints;
    Vec3 push;       // a velocity change, units/s
    Vec3 expected;   // where it is after one second without gravity... or with it
    bool gravity;
  };
  // The push is a velocity held for one second, so a free axis moves by the same number: 3 along x
  // ends at x = 3. Gravity is on only where y is frozen, where it must have no effect.
  const Case cases[] = {
      {RigidbodyConstraints::FreezePositionY, {0, 0, 0}, {0, 10, 0}, true},
      {RigidbodyConstraints::FreezePositionX, {3, 0, 2}, {0, 10, 2}, false},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {3, 0, 2}, {0, 10, 0}, false},
      {RigidbodyConstraints::FreezeAll, {3, 4, 2}, {0, 10, 0}, true},
      {RigidbodyConstraints::None, {3, 0, 2}, {3, 10, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    Rigidbody* b = Ball({0, 10, 0});
    b->constraints = c.constraints;
    b->useGravity = c.gravity;
    b->AddForce(c.push, ForceMode::VelocityChange);
    Frames(60);
    EXPECT_NEAR(b->position().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(b->position().y, c.expected.y, 1e-3f);
    EXPECT_NEAR(b->position().z, c.expected.z, 1e-3f);
    host.scenes().Destroy(&b->gameObject());
    Frames(1);
  }
  // Frozen rotation ignores torque; free rotation turns.
  Rigidbody* spun = Ball({0, 10, 0});
  spun->useGravity = false;
  spun->constraints = RigidbodyConstraints::FreezeRotationY;
  spun->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Frames(10);
  // The torque is about y, the one rotation axis that is frozen, so not even a small turn is
  // accepted.
  EXPECT_EQ(spun->rotation(), Quat::Identity());
  spun->constraints = RigidbodyConstraints::None;
  spun->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Frames(10);
  EXPECT_GT(Quat::Angle(spun->rotation(), Quat::Identity()), 10.0f);
}

TEST_F(Bodies, ApplyEachForceModeAtTheNextStep) {
  // Mass 2, no gravity, one step of 1/60 s.
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // units/s after the step, for an amount of 12
  };
  // With an amount of 12 and mass 2, Force gives 12 / 2 / 60 = 0.1 and Acceleration 12 / 60 = 0.2.
  // Impulse divides by the mass only, 6, and VelocityChange by nothing, 12.
  const Case cases[] = {
      {ForceMode::Force, 12.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 12.0f * kStep},
      {ForceMode::Impulse, 6.0f},
      {ForceMode::VelocityChange, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* b = Ball({0, 10, 0});
    b->mass = 2.0f;
    b->useGravity = false;
    b->AddForce({12, 0, 0}, c.mode);
    EXPECT_EQ(b->velocity.x, 0.0f);  // nothing until the step
    Frames(1);
    EXPECT_NEAR(b->velocity.x, c.expectedSpeed, 1e-5f);
    Frames(1);
    EXPECT_NEAR(b->velocity.x, c.expectedSpeed, 1e-5f);  // applied once
    host.scenes().Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(Bodies, ReportContactEnterOnceToBothSides) {
  PlaneCollider* ground = Ground();
  // The ground has no rigid body, yet its recorder must be told of the contact too.
  auto* groundLog = ground->gameObject().AddComponent<Recorder>();
  Rigidbody* ball = Ball({0, 2, 0});
  auto* ballLog = ball->gameObject().AddComponent<Recorder>();
  Frames(120);
  ASSERT_EQ(ballLog->Count("hit:ground"), 1);
  ASSERT_EQ(groundLog->Count("hit:ball"), 1);
  // A reference into the recorder's vector, valid because no more frames run and so no further hit
  // is appended.
  const Collision& c = ballLog->hits[0];
  EXPECT_EQ(c.gameObject, &ground->gameObject());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
  EXPECT_LT(c.relativeVelocity.y, -5.0f);  // it came down at about 6 units/s
  EXPECT_NEAR(c.point.y, 0.0f, 1e-4f);
  const Collision& g = groundLog->hits[0];
  EXPECT_EQ(g.rigidbody, ball);
  // Each side gets the normal that points towards itself: up for the ball, down for the ground.
  // The relative velocity is mirrored in the same way.
  EXPECT_NEAR(g.normal.y, -1.0f, 1e-4f);
  EXPECT_GT(g.relativeVelocity.y, 5.0f);
}

TEST_F(Bodies, PassThroughLayersThatIgnoreTheirOwn) {
  Ground();
  // The pair is set as (24, 0) and read back below as (0, 24), so the order of the layers must not
  // matter.
  world().IgnoreLayerCollision(24, 0);
  Rigidbody* dead = Ball({0, 2, 0});
  dead->gameObject().SetLayer(24);
  Rigidbody* alive = Ball({5, 2, 0});
  Frames(60);
  // A free fall of one second covers about 5 units, so from y = 2 the ball is well below the
  // ground if nothing stopped it.
  EXPECT_LT(dead->position().y, -1.0f);
  EXPECT_NEAR(alive->position().y, 0.5f, 2e-3f);
  EXPECT_TRUE(world().GetIgnoreLayerCollision(0, 24));
  world().IgnoreLayerCollision(24, 0, false);
  EXPECT_FALSE(world().GetIgnoreLayerCollision(0, 24));
}

TEST_F(Bodies, BounceAndPushEachOtherApart) {
  Ground();
  Rigidbody* bouncy = Ball({0, 3, 0});
  bouncy->bounciness = 1.0f;
  float highest = 0.0f;
  // The height counts only once the ball has come down and is rising again, so the starting height
  // of 3 cannot pass for a bounce.
  bool wentDown = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    if (bouncy->velocity.y < -1.0f) wentDown = true;
    if (wentDown && bouncy->velocity.y > 0.0f) highest = std::fmax(highest, bouncy->position().y);
  }
  EXPECT_GT(highest, 2.0f);
  // Two balls dropped overlapping end up side by side, not inside each other.
  Rigidbody* a = Ball({10, 0.5f, 0});
  // The centres start about 0.41 apart while the radii add up to 1, so the balls overlap deeply.
  // They stand at x = 10, clear of the bouncing ball.
  Rigidbody* b = Ball({10.4f, 0.6f, 0});
  Frames(60);
  EXPECT_GE(Vec3::Distance(a->position(), b->position()), 0.99f);
}

}  // namespace
