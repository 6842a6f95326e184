// The small look components: the level-start fly-in, the drag-to-spin viewer, the axis lock and the arms'
// stance.
#include <gtest/gtest.h>

#include "game/core/pref_manager.h"
#include "game/weapon/drag_rotate_slow_down.h"
#include "game/weapon/gun_ik_handler.h"
#include "game/weapon/rotation_ristrictor.h"
#include "game/weapon/zoomed_cam.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/effects.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

using weapon_test::RifleFixture;

class LookHelpersTest : public RifleFixture {};

TEST_F(LookHelpersTest, TheOverviewCameraFliesToThePlayersEyesAndHandsOver) {
  MakeRig();
  MakeHud();
  platform::SceneObject* inGame = host.Create("in-game controls");
  platform::SceneObject* objective = host.Create("objective");
  // The objective panel and the rifle are switched off beforehand, so that finding them on at the
  // end can only be the work of the handover.
  objective->SetActive(false);
  hud->InGameUI = inGame;
  hud->objectiveObject = objective;
  game::GameManager* level = MakeLevel(0);
  platform::SceneObject* vantage = host.Create("vantage");
  vantage->transform().SetRotation(platform::Quat::Euler(0.0f, 120.0f, 0.0f));
  level->currentPlayerPos = vantage;
  // Away from the origin, so that a camera flying to the origin by mistake would not pass as
  // having reached the player.
  player->transform().SetPosition({5.0f, 2.0f, -3.0f});
  gun->Active = false;

  platform::SceneObject* overviewParent = host.Create("overview rig");
  platform::SceneObject* overview = host.Create("overview");
  overview->transform().SetParent(&overviewParent->transform(), false);
  overview->transform().SetPosition({0.0f, 50.0f, -40.0f});
  auto* fly = overview->AddComponent<game::ZoomedCam>();
  host.Step(1);
  EXPECT_FALSE(cameraObject->activeSelf());  // the level is seen from above first
  EXPECT_FALSE(inGame->activeSelf());
  EXPECT_EQ(fly->playerCam.Get(), cameraObject);

  // The flight ends between 1.5 s and 2.1 s after this call. Until then the overview camera stays
  // on and the player's camera has not been checked as back.
  fly->ZoomOut();
  host.StepSeconds(1.5f);
  // The camera has left its rig during the flight, so moving the rig no longer carries it along.
  EXPECT_EQ(overview->transform().parent(), nullptr);
  EXPECT_TRUE(overview->activeSelf());
  host.StepSeconds(0.6f);
  EXPECT_FALSE(overview->activeSelf());
  EXPECT_TRUE(cameraObject->activeSelf());
  // The two positions must agree at the handover, or the picture would jump when one camera
  // replaces the other.
  EXPECT_NEAR(platform::Vec3::Distance(overview->transform().position(), cameraObject->transform().position()), 0.0f,
              1e-3f);
  EXPECT_TRUE(objective->activeSelf());  // the objective panel shows (and hides the controls again)
  EXPECT_TRUE(gun->Active);
  // The look starts from the level's start position, turned by 120 degrees, and not from the
  // direction in which the overview camera arrived.
  EXPECT_NEAR(platform::Quat::Angle(look->originalRotation, vantage->transform().rotation()), 0.0f, 1e-2f);
}

TEST_F(LookHelpersTest, TheDragViewerOnTheYAxisSpinsAboutWorldXAndSlowsDownAfterRelease) {
  platform::SceneObject* viewer = host.Create("viewer");
  auto* drag = viewer->AddComponent<game::DragRotateSlowDown>();
  drag->axis = game::DragRotateSlowDown::Axis::Y;
  drag->lerpSpeed = 2.0f;
  platform::Input& input = host.engine().input();
  // A first position and a frame are needed before the press. The drag is measured as a
  // difference, and without a known start the next move would not count as 20 pixels.
  input.FeedPointerMove({400.0f, 300.0f});
  host.Step(1);
  drag->OnButtonDown();
  input.FeedPointerMove({400.0f, 320.0f});  // 20 pixels up: "Mouse Y" 2
  host.Step(1, 0.02f);
  // The vertical drag enters with its sign reversed: an input of 2 becomes a speed of -2.
  EXPECT_FLOAT_EQ(drag->mouseSpeed.y, -2.0f);
  drag->OnButtonUp();
  const float before = drag->mouseSpeed.y;
  host.Step(1, 0.02f);
  // After release the speed moves towards zero by frame time times lerpSpeed, here 0.02 * 2 =
  // 0.04, so -2 becomes -1.92.
  EXPECT_NEAR(drag->mouseSpeed.y, before * (1.0f - 0.02f * 2.0f), 1e-4f);
  // Only the world x axis turned: the right axis is unchanged.
  const platform::Vec3 right = viewer->transform().right();
  EXPECT_NEAR(right.x, 1.0f, 1e-4f);
  // An unchanged right axis would also fit an object that never turned. The tilted forward axis
  // rules that out.
  EXPECT_GT(std::fabs(viewer->transform().forward().y), 0.1f);
}

TEST_F(LookHelpersTest, TheAxisLockFollowsItsObjectExceptOnLockedAxes) {
  platform::SceneObject* followed = host.Create("followed");
  platform::SceneObject* follower = host.Create("follower");
  follower->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* lock = follower->AddComponent<game::RotationRistrictor>();
  lock->objToCopy = followed;
  // A set flag locks its axis and a clear one follows. Here y of the position and x and z of the
  // rotation are locked.
  lock->yPos = true;
  lock->xRot = true;
  lock->zRot = true;
  host.Step(1);
  followed->transform().SetPosition({10.0f, 20.0f, 30.0f});
  followed->transform().SetRotation(platform::Quat::Euler(30.0f, 45.0f, 10.0f));
  host.Step(1);
  const platform::Vec3 p = follower->transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  // The locked axis keeps the follower's own 2. It takes neither the 20 of the followed object nor
  // the 0 at which that object started.
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 30.0f, 1e-4f);
  const platform::Vec3 e = follower->transform().eulerAngles();
  EXPECT_NEAR(e.y, 45.0f, 1e-2f);
  // An angle of 0 may also be reported as 360. Adding 360 and taking the remainder turns both into
  // 0.
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-2f);
}

TEST_F(LookHelpersTest, TheArmsStandOrKneelByTheLevel) {
  struct Case {
    const char* what;
    bool standing, walking, nextBoat;
    int animType;
  };
  // Each of the three flags is set alone once, which shows that any one of them is enough to make
  // the arms stand. Kneeling needs all three clear.
  const Case cases[] = {{"kneeling", false, false, false, 0},
                        {"standing level", true, false, false, 1},
                        {"walking level", false, true, false, 1},
                        {"boat ride", false, false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case saves a new NextBoat value, and a cached one from the case before must not be read
    // in its place.
    game::PrefManager::ForgetCachesForTests();
    game::PrefManager::SaveBool("NextBoat", c.nextBoat);
    game::GameManager* level = MakeLevel(0);
    level->currentLevel.standing = c.standing;
    level->currentLevel.fpsMovement = c.walking;
    platform::SceneObject* arms = host.Create("arms");
    auto* animator = arms->AddComponent<platform::Animator>();
    animator->AddParameter("AnimType", platform::AnimatorParameterType::Int);
    platform::SceneObject* standPos = host.Create("stand");
    standPos->transform().SetPosition({0.0f, 1.7f, 0.0f});
    platform::SceneObject* kneelPos = host.Create("kneel");
    kneelPos->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* standRig = arms->AddComponent<platform::ArmPoseRig>();
    auto* kneelRig = host.Create("kneel rig")->AddComponent<platform::ArmPoseRig>();
    platform::SceneObject* holder = host.Create("ik");
    // Kept inactive while its fields are filled in, so that the component does not start with
    // missing references. Activating it further down starts the delay.
    holder->SetActive(false);
    auto* ik = holder->AddComponent<game::GunIKHandler>();
    ik->animator = animator;
    ik->standPos = standPos;
    ik->kneelingPos = kneelPos;
    ik->standRig = standRig;
    ik->kneelingRig = kneelRig;
    holder->SetActive(true);
    host.StepSeconds(0.4f);
    // The stance is applied between 0.4 s and 0.6 s after activation. In the kneeling case 0 is
    // also the final value, so there only the height and the weights below prove that something
    // happened.
    EXPECT_EQ(animator->GetInteger("AnimType"), 0);  // not yet
    host.StepSeconds(0.2f);
    EXPECT_EQ(animator->GetInteger("AnimType"), c.animType);
    EXPECT_FLOAT_EQ(arms->transform().position().y, c.animType == 1 ? 1.7f : 1.0f);
    // The two rigs exclude each other: one has full weight and the other none, so the arms are
    // never a blend of both poses.
    EXPECT_FLOAT_EQ(standRig->weight, c.animType == 1 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(kneelRig->weight, c.animType == 1 ? 0.0f : 1.0f);
  }
  game::PrefManager::ForgetCachesForTests();
}

}  // namespace
