// The character controller and motor: sliding along what blocks them, standing on ground, walking,
// jumping.
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

using namespace platform;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

class Character : public PhysicsFixture {
 protected:
  CharacterController* Walker(const Vec3& feet) {
    SceneObject* o = Object("player", feet);
    auto* cc = o->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};  // feet at the object's position
    return cc;
  }
};

TEST_F(Character, WalksIntoAWallAndStopsThere) {
  Ground();
  Box("wall", {3, 1, 0}, {1, 2, 10});  // its near face at x = 2.5
  CharacterController* cc = Walker({0, 0, 0});
  for (int i = 0; i < 60; ++i) {
    cc->Move({0.1f, -0.05f, 0.02f});
    Frames(1);
  }
  EXPECT_NEAR(cc->transform().position().x, 2.0f, 0.01f);  // radius 0.5 from the face
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 0.01f);
  EXPECT_NEAR(cc->transform().position().z, 1.2f, 0.01f);  // slides along the wall
  EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Character, IsGroundedOnlyWithGroundBeneathIt) {
  Ground();
  CharacterController* cc = Walker({0, 3, 0});
  cc->Move({0, -0.1f, 0});
  EXPECT_FALSE(cc->isGrounded());
  cc->Move({0, -2.85f, 0});  // to 0.05 above the ground: within the skin
  EXPECT_TRUE(cc->isGrounded());
  cc->Move({0, -1, 0});  // cannot go through it
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Below);
  cc->Move({0, 1, 0});
  EXPECT_FALSE(cc->isGrounded());
  // A disabled controller does not move, and says so.
  std::vector<std::string> said;
  LogSink previous = SetLogSink([&](LogLevel, const std::string& line) { said.push_back(line); });
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
  SetLogSink(previous);
  EXPECT_NEAR(cc->transform().position().x, 0.0f, 1e-6f);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("player"), std::string::npos);
}

TEST_F(Character, StandsStillOnAWalkableSlopeAndCannotClimbASteepOne) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{60, false}}) {
    SCOPED_TRACE(c.degrees);
    // A ramp rising along +x from x = 1.
    BoxCollider* ramp = Box("ramp", {0, 0, 0}, {20, 0.2f, 10});
    ramp->transform().SetEulerAngles({0, 0, c.degrees});  // left-handed: +z roll lifts +x
    ramp->transform().SetPosition(Vec3{1, 0, 0} + ramp->transform().right() * 10.0f);
    Ground();
    CharacterController* cc = Walker({0, 0, 0});
    for (int i = 0; i < 120; ++i) {
      cc->Move({0.05f, -0.2f, 0});
      Frames(1);
    }
    const Vec3 reached = cc->transform().position();
    if (c.climbs) EXPECT_GT(reached.y, 1.0f);
    else EXPECT_LT(reached.y, 0.5f);
    // Only gravity from here on: on the walkable slope it stays where it stopped.
    for (int i = 0; i < 60; ++i) {
      cc->Move({0, -0.2f, 0});
      Frames(1);
    }
    if (c.climbs) {
      EXPECT_NEAR(cc->transform().position().x, reached.x, 1e-3f);
      EXPECT_NEAR(cc->transform().position().y, reached.y, 1e-3f);
    }
    host.scenes().Destroy(&ramp->gameObject());
    host.scenes().Destroy(&cc->gameObject());
    host.scenes().Destroy(host.scenes().Find("ground"));
    Frames(1);
  }
}

TEST_F(Character, StepsOntoLedgesNoHigherThanItsStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.ledge);
    Ground();
    BoxCollider* ledge = Box("ledge", {3, c.ledge * 0.5f, 0}, {2, c.ledge, 4});
    CharacterController* cc = Walker({0, 0, 0});
    cc->Move({0, -0.1f, 0});  // stand on the ground first
    for (int i = 0; i < 40; ++i) {
      cc->Move({0.05f, -0.05f, 0});
      Frames(1);
    }
    const Vec3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_NEAR(p.y, c.ledge, 0.01f);
      EXPECT_NEAR(p.x, 2.0f, 0.01f);
    } else {
      EXPECT_NEAR(p.y, 0.0f, 0.01f);
      EXPECT_NEAR(p.x, 1.5f, 0.01f);  // against the ledge's face at x = 2
    }
    host.scenes().Destroy(&ledge->gameObject());
    host.scenes().Destroy(&cc->gameObject());
    host.scenes().Destroy(host.scenes().Find("ground"));
    Frames(1);
  }
}

TEST_F(Character, MotorWalksAtItsSpeedFallsAndJumps) {
  Ground();
  CharacterController* cc = Walker({0, 2, 0});
  auto* motor = cc->gameObject().AddComponent<CharacterMotor>();
  Frames(60);
  EXPECT_TRUE(motor->grounded());
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 0.02f);

  motor->inputMoveDirection = {0, 0, 1};  // forward
  Frames(30);
  float z0 = cc->transform().position().z;
  Frames(60);
  EXPECT_NEAR(cc->transform().position().z - z0, motor->maxForwardSpeed, 0.1f);
  motor->speedMultiplier = 1.5f;
  Frames(30);
  z0 = cc->transform().position().z;
  Frames(60);
  EXPECT_NEAR(cc->transform().position().z - z0, motor->maxForwardSpeed * 1.5f, 0.1f);
  motor->inputMoveDirection = {};
  Frames(30);

  // A held jump button jumps once; the peak is about jumpHeight.
  motor->inputJump = true;
  float peak = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    peak = std::fmax(peak, cc->transform().position().y);
  }
  EXPECT_NEAR(peak, motor->jumpHeight, 0.1f);
  EXPECT_TRUE(motor->grounded());
  motor->canControl = false;
  motor->inputJump = false;
  Frames(1);
  motor->inputJump = true;
  Frames(30);
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 0.02f);  // no control, no jump
}

TEST_F(Character, TriggersSenseAControllerWalkingIn) {
  Ground();
  BoxCollider* mobile = Box("mobile", {5, 1, 0}, {2, 2, 2}, true);
  auto* log = mobile->gameObject().AddComponent<Recorder>();
  CharacterController* cc = Walker({0, 0, 0});
  for (int i = 0; i < 100; ++i) {
    cc->Move({0.1f, -0.01f, 0});
    Frames(1);
  }
  EXPECT_EQ(log->Count("enter:player"), 1);
  EXPECT_EQ(log->Count("exit:player"), 1);
  EXPECT_GT(cc->transform().position().x, 9.0f);  // triggers never block
}

}  // namespace
