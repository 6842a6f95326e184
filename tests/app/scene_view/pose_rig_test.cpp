// Procedural poses: which names are joints, which names are poses, and how a few poses move the joints.
#include "app/scene_view/pose_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::PoseKind;
using app::RigRole;
using platform::Quat;
using platform::Vec3;

// Degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q stand for the same rotation, so the sign of the dot product is dropped; without this,
  // two equal rotations could measure as a full turn apart.
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle, hence the doubling. Rounding can push it a
  // hair above 1, where acos has no value, so it is capped first. Example: d = 0.7071 gives 2 * 45
  // = 90 degrees.
  return 2.0f * std::acos(std::fmin(d, 1.0f)) * 57.2957795f;
}

// A role needs the whole name in its exact case: "Head" and "head_mesh" both give None, so a mesh
// named after a joint is not posed as one.
TEST(RigRoles, ObjectNamesGiveRolesExactly) {
  const struct {
    const char* name;
    RigRole role;
  } cases[] = {{"leg_fl", RigRole::LegFL}, {"leg_br", RigRole::LegBR}, {"head", RigRole::Head},
               {"neck", RigRole::Neck},    {"tail", RigRole::Tail},    {"wing_l", RigRole::WingL},
               {"model", RigRole::Model},  {"jaw", RigRole::Jaw},      {"Head", RigRole::None},
               {"head_mesh", RigRole::None}, {"", RigRole::None}};
  for (const auto& c : cases) EXPECT_EQ(app::RigRoleFromName(c.name), c.role) << c.name;
}

// Several names hold more than one keyword, and the table fixes which wins: "RunJumpStart" is a
// Leap and "deathRun" a Fall rather than a Run, and "IdleAtk1" is a Strike rather than an Idle.
// Reordering the keyword tests can break these rows.
TEST(PoseNames, StateNamesPickThePoseByKeyword) {
  const struct {
    const char* name;
    PoseKind kind;
  } cases[] = {{"Walk", PoseKind::Walk},        {"run", PoseKind::Run},          {"RunJumpStart", PoseKind::Leap},
               {"IdleAtk1", PoseKind::Strike},  {"deathRun", PoseKind::Fall},    {"Idle1", PoseKind::Idle},
               {"Graze", PoseKind::Graze},      {"Dead", PoseKind::Dead},        {"Shoot", PoseKind::Recoil},
               {"Bolt", PoseKind::Bolt},        {"Roar", PoseKind::Roar},        {"", PoseKind::None},
               {"Swim", PoseKind::None}};
  for (const auto& c : cases) EXPECT_EQ(app::PoseKindFromName(c.name), c.kind) << c.name;
}

TEST(WalkPose, DiagonalLegsSwingTogetherAndAgainstTheOtherPair) {
  const float phase = 0.25f;  // the widest stride
  const Quat fl = app::SamplePose(RigRole::LegFL, PoseKind::Walk, phase).rotation;
  const Quat br = app::SamplePose(RigRole::LegBR, PoseKind::Walk, phase).rotation;
  const Quat fr = app::SamplePose(RigRole::LegFR, PoseKind::Walk, phase).rotation;
  EXPECT_LT(AngleBetween(fl, br), 0.01f);
  // Without this a pose that moved no leg would pass the comparison above.
  EXPECT_GT(AngleBetween(fl, Quat::Identity()), 20.0f);
  // Equal swings of a degrees in opposite directions about one axis lie 2a apart: 25 forward and
  // 25 back make 50.
  EXPECT_NEAR(AngleBetween(fl, fr), 2.0f * AngleBetween(fl, Quat::Identity()), 0.1f) << "the other pair swings the other way";
  // A hip swing keeps a hanging leg under the body: its foot moves along the body, not sideways.
  const Vec3 foot = fl * Vec3{0, -1, 0};
  // A turn about the x axis sends the downward unit vector to z = plus or minus sin(a) and leaves
  // x at 0. The 20 degrees required above already give 0.34, which clears the 0.3 limit.
  EXPECT_NEAR(foot.x, 0.0f, 1e-4f);
  EXPECT_GT(std::fabs(foot.z), 0.3f);
}

TEST(FallPose, RollsTheFigureOntoItsSideAndDeadHoldsTheEnd) {
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::Model, PoseKind::Fall, 0.0f).rotation, Quat::Identity()), 0.01f);
  const Quat fallen = app::SamplePose(RigRole::Model, PoseKind::Fall, 1.0f).rotation;
  const Vec3 up = fallen * Vec3::Up();
  // The height of the turned up vector is the cosine of the tilt, so 0.02 allows about one degree
  // either side of 90. The side it falls to is left open.
  EXPECT_NEAR(up.y, 0.0f, 0.02f) << "lying on its side";
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::Model, PoseKind::Dead, 0.3f).rotation, fallen), 0.1f);
  // A looping pose would wrap phase 7 back to its start, which for Fall is the upright figure.
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::Model, PoseKind::Fall, 7.0f).rotation, fallen), 0.1f)
      << "a one-off pose holds its end past phase 1";
}

TEST(RecoilPose, KicksBackAtOnceAndSettles) {
  const app::PoseOffset kick = app::SamplePose(RigRole::Model, PoseKind::Recoil, 0.1f);
  EXPECT_LT(kick.translation.z, -0.05f) << "pushed back";
  const app::PoseOffset settled = app::SamplePose(RigRole::Model, PoseKind::Recoil, 1.0f);
  EXPECT_NEAR(settled.translation.Length(), 0.0f, 1e-5f);
  EXPECT_LT(AngleBetween(settled.rotation, Quat::Identity()), 0.01f);
}

TEST(PoseBlend, TheFadedOutPoseShowsByItsWeight) {
  platform::PoseSample s;
  s.pose = "Walk";
  s.phase = 0.25f;
  s.previousPose = "Run";
  s.previousPhase = 0.5f;
  const Quat walk = app::SamplePose(RigRole::LegFL, PoseKind::Walk, 0.25f).rotation;
  const Quat run = app::SamplePose(RigRole::LegFL, PoseKind::Run, 0.5f).rotation;
  // The weight belongs to the previous pose: 0 shows Walk alone, 1 shows Run alone, and 0.5 must
  // lie equally far from both. Each pose keeps its own phase during the blend, 0.25 and 0.5 here.
  s.previousWeight = 0.0f;
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::LegFL, s).rotation, walk), 0.01f);
  s.previousWeight = 1.0f;
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::LegFL, s).rotation, run), 0.01f);
  s.previousWeight = 0.5f;
  const Quat half = app::SamplePose(RigRole::LegFL, s).rotation;
  EXPECT_NEAR(AngleBetween(half, walk), AngleBetween(half, run), 0.05f);
}

TEST(PoseBlend, NoRoleOrNoPoseLeavesTheJointAlone) {
  for (PoseKind k : {PoseKind::Walk, PoseKind::Fall, PoseKind::Fly})
    EXPECT_LT(AngleBetween(app::SamplePose(RigRole::None, k, 0.3f).rotation, Quat::Identity()), 0.01f);
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::Head, PoseKind::None, 0.3f).rotation, Quat::Identity()), 0.01f);
  EXPECT_LT(AngleBetween(app::SamplePose(RigRole::Head, PoseKind::Walk, NAN).rotation, Quat::Identity()), 0.01f);
}

}  // namespace
