// Ride levels: the waypoint mover, the intro cutscene and its skip, the camera-cycling cutscene and the
// small movers on the ride scenes' props.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/cutscene_handler.h"
#include "game/core/prop_movers.h"
#include "game/core/ride_controls.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/core/vehicle_movement.h"
#include "platform/anim/timeline_player.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/level_rig.h"

namespace {
using game::VehicleMovement;
using gameplay_test::LevelRig;
using gameplay_test::LT;
using platform::SceneObject;
using platform::Vec3;

// A vehicle with its waypoints, left inactive until Go. Tests can still change speeds and waits
// after construction and before the mover starts.
struct Route {
  gameplay_test::GameplayHost game;
  SceneObject* vehicle = nullptr;
  VehicleMovement* mover = nullptr;
  std::vector<SceneObject*> points;

  explicit Route(const std::vector<Vec3>& at, Vec3 start = {}) {
    for (size_t i = 0; i < at.size(); ++i) {
      points.push_back(game.scenes().CreateObject("wp" + std::to_string(i)));
      points.back()->transform().SetPosition(at[i]);
    }
    vehicle = game.scenes().CreateObject("vehicle");
    // Inactive while the mover is being filled, so that its start-up sees the whole route and the
    // speeds instead of an empty list.
    vehicle->SetActive(false);
    vehicle->transform().SetPosition(start);
    mover = vehicle->AddComponent<VehicleMovement>();
    for (SceneObject* p : points) mover->Waypoints.emplace_back(p);
    mover->currentSpeed = 10.0f;
    mover->rotationSpeed = 20.0f;
  }
  void Go() { vehicle->SetActive(true); }
};

// The legs are 10, 10 and 10 units, then about 14.1 back to the first waypoint. At 10 units a
// second the eighth entry is due after about 7.8 s, well within the 12 s limit that keeps a stuck
// vehicle from looping for good.
TEST(VehicleMovement, DrivesAThreePointRouteRoundAndRoundWithoutEnd) {
  Route r({{10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  r.Go();
  // The waypoint at the start is the first entry; later entries are added on a change, so frames
  // spent on one leg leave a single entry.
  std::vector<int> order{r.mover->currentWaypoint};
  for (int frame = 0; frame < 60 * 12 && order.size() < 8; ++frame) {
    r.game.Step();
    if (r.mover->currentWaypoint != order.back()) order.push_back(r.mover->currentWaypoint);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

// With speed 0 the distance stays as set, so the two cases sit just either side of the 0.4 limit:
// 0.45 keeps waypoint 0 and 0.39 moves on to waypoint 1.
TEST(VehicleMovement, TakesTheNextWaypointTheFrameAfterItComesWithinFourTenths) {
  struct Case {
    float startDistance;
    bool changes;
  };
  for (const Case c : {Case{0.45f, false}, Case{0.39f, true}}) {
    SCOPED_TRACE(c.startDistance);
    Route r({{0, 0, 0}, {0, 0, 20}}, {c.startDistance, 0, 0});
    r.mover->currentSpeed = 0.0f;  // it stays where it starts
    r.Go();
    r.game.Step();
    EXPECT_EQ(r.mover->currentWaypoint, c.changes ? 1 : 0);
    // The index and the object being driven to are separate fields and must change together.
    EXPECT_EQ(r.mover->movePosition.Get(), r.points[c.changes ? 1 : 0]);
  }
}

TEST(VehicleMovement, WaitsAtAWaypointAndThenGoesOnToTheNextOneOnly) {
  Route r({{0, 0, 2}, {0, 0, 30}, {0, 0, 60}});
  r.mover->waitBetweenWaypoint = 1.5f;
  r.Go();
  r.game.StepSeconds(0.5f);  // 2 units at 10 units/s: arrived
  EXPECT_EQ(r.mover->currentWaypoint, 0);
  EXPECT_NEAR(r.vehicle->transform().position().z, 2.0f, 1e-3f);
  r.game.StepSeconds(0.9f);  // still waiting, still there
  EXPECT_EQ(r.mover->currentWaypoint, 0);
  EXPECT_NEAR(r.vehicle->transform().position().z, 2.0f, 1e-3f);
  r.game.StepSeconds(0.3f);  // the wait is over: on to waypoint 1, not past it
  EXPECT_EQ(r.mover->currentWaypoint, 1);
  EXPECT_GT(r.vehicle->transform().position().z, 2.0f);
}

// The first leg climbs at 45 degrees over about 28 units. In 90 frames the vehicle covers about 15
// of them and rises by about 10, so it is still climbing while each frame's tilt is checked.
TEST(VehicleMovement, StaysLevelOnAClimbingRoute) {
  Route r({{0, 20, 20}, {20, 40, 20}});
  r.Go();
  for (int i = 0; i < 90; ++i) {
    r.game.Step();
    const platform::Transform& t = r.vehicle->transform();
    ASSERT_NEAR(t.forward().y, 0.0f, 1e-4f);
    ASSERT_NEAR(t.up().y, 1.0f, 1e-4f);  // no pitch, no roll
  }
  EXPECT_GT(r.vehicle->transform().position().y, 5.0f);  // and it does climb
}

// With nowhere to go on to, the mover takes no target, and the position must equal the origin
// exactly, not merely stay near it.
TEST(VehicleMovement, ARouteOfOneWaypointLeavesTheVehicleStanding) {
  Route r({{0, 0, 10}});
  r.Go();
  r.game.StepSeconds(1.0f);
  EXPECT_FALSE(r.mover->movePosition);
  EXPECT_EQ(r.vehicle->transform().position(), Vec3{});
}

// A helicopter ride in the level controller's rig: a route, a seat, an intro cutscene whose camera flies
// from one point to another and then goes, and the level's own objects.
struct Ride {
  LevelRig rig;
  SceneObject* heli = nullptr;
  SceneObject* seat = nullptr;
  SceneObject* cutscene = nullptr;
  SceneObject* cutCam = nullptr;
  SceneObject* hudRoot = nullptr;
  platform::TimelinePlayer* timeline = nullptr;
  game::GameManager::LevelManager level;

  // The order matters: the scene objects and preferences come first, then Build, then the level
  // controller's ride fields, and last the two frames that start the level and the cutscene
  // handler.
  Ride() {
    hudRoot = rig.Make("HUDRoot");
    rig.hudObject->transform().SetParent(&hudRoot->transform(), false);
    heli = rig.Make("helicopter", nullptr, false);
    heli->transform().SetPosition({0, 15, 0});
    heli->AddComponent<VehicleMovement>()->currentSpeed = 8.0f;
    seat = rig.Make("seat", heli);
    seat->transform().SetLocalPosition({1, -1, 0});
    seat->transform().SetLocalEulerAngles({0, 90, 0});
    std::vector<platform::Ref<SceneObject>> route;
    for (int i = 0; i < 3; ++i) {
      SceneObject* p = rig.Make("route" + std::to_string(i));
      // The comparisons count as 0 or 1, which gives the points (0, 15, 10), (20, 15, 10) and (0,
      // 15, 30).
      p->transform().SetPosition({20.0f * (i == 1), 15, 20.0f * (i == 2) + 10});
      route.emplace_back(p);
    }
    // Kept inactive so that nothing plays before the timeline has its length and tracks; the
    // level's set-up is what starts it.
    cutscene = rig.Make("cutscene", nullptr, false);
    cutCam = rig.Make("cutCam", cutscene, false);
    timeline = cutscene->AddComponent<platform::TimelinePlayer>();
    timeline->duration = 3.0f;
    // The camera is active for the full 3 s and is switched off when playback ends, which is the
    // state a skip has to reproduce.
    timeline->activation = {{cutCam, {{0.0f, 3.0f}}, platform::TimelinePostPlayback::Inactive}};
    platform::TimelineTransformTrack fly;
    fly.target = cutCam;
    fly.keys = {{0.0f, {0, 5, -10}, {0, 0, 0}, {1, 1, 1}}, {3.0f, {10, 8, 0}, {10, 45, 0}, {1, 1, 1}}};
    timeline->transforms = {fly};
    cutscene->AddComponent<game::CutsceneHandler>();

    level = rig.Level(LT::HelicopterMode);
    rig.levels->freeRoamLevels = {level};
    // Saved before Build so that the level's set-up finds a helicopter ride chosen. The flag lives
    // in the preferences, not in the rig, so the destructor has to clear it.
    game::PrefManager::SaveBool(game::pref_keys::kNextHeli, true);
    game::PrefManager::SaveInt(game::pref_keys::kLevelKills, 3);
    // Mode 2 takes its levels from freeRoamLevels, and index 0 is the single level put there
    // above.
    game::GameManager* gm = rig.Build(2, 0);
    gm->helicopter = heli;
    gm->heliPlayerPos = seat;
    gm->heliWayPoints = route;
    gm->heliCutscene = cutscene;
    gm->heliLevel = level;
    rig.game.Step();  // the level's set-up: the cutscene starts
    rig.game.Step();  // the handler's start
  }
  // This runs before the members are destroyed, so the rig's host is still there while the
  // preference is written.
  ~Ride() { game::PrefManager::SaveBool(game::pref_keys::kNextHeli, false); }

  // What a ride leaves behind, in a form that can be compared whole. The generated comparison also
  // compares the camera position, without a tolerance. Now fills the fields by position, so both
  // must keep the same order.
  struct State {
    bool hud, levelObjects, cutsceneObject, vehicle, camera, riding;
    Vec3 cameraPosition;
    bool operator==(const State&) const = default;
  };
  [[nodiscard]] State Now() const {
    return {hudRoot->activeSelf(),
            level.levelToOpen->activeSelf(),
            cutscene->activeSelf(),
            heli->activeSelf(),
            cutCam->activeSelf(),
            heli->GetComponent<VehicleMovement>()->movePosition.Get() != nullptr,
            cutCam->transform().localPosition()};
  }
};

TEST(RideCutscene, HidesTheHudAndKeepsTheRideWaitingWhileItPlays) {
  Ride ride;
  EXPECT_TRUE(ride.timeline->isPlaying());
  EXPECT_FALSE(ride.hudRoot->activeSelf());
  EXPECT_FALSE(ride.heli->activeSelf());
  EXPECT_FALSE(ride.level.levelToOpen->activeSelf());
  // The player is already a child of the helicopter although the helicopter itself is still
  // inactive.
  EXPECT_EQ(ride.rig.player->transform().parent(), &ride.heli->transform());  // seated already
}

TEST(RideCutscene, SkippingItLeavesTheSceneAsWatchingItToTheEndDoes) {
  // Holds the result outside the block, so that the watched ride is torn down before the skipped
  // one is built; the two would otherwise share the process-wide state.
  Ride::State end{};
  {
    Ride watched;
    watched.rig.game.StepSeconds(3.2f);
    end = watched.Now();
  }
  EXPECT_TRUE(end.hud);
  EXPECT_TRUE(end.levelObjects);
  EXPECT_FALSE(end.cutsceneObject);
  EXPECT_TRUE(end.vehicle);
  EXPECT_FALSE(end.camera);
  EXPECT_TRUE(end.riding);

  Ride skipped;
  // One second into a 3 s flight the camera is still on its way, so equal states mean that the
  // skip also puts it at the flight's last point.
  skipped.rig.game.StepSeconds(1.0f);
  skipped.cutscene->GetComponent<game::CutsceneHandler>()->StopCutscene();
  skipped.rig.game.Step();
  EXPECT_EQ(skipped.Now(), end);
  // And the view faces the seat's way a moment later, as after a full play.
  skipped.rig.game.StepSeconds(0.2f);
  const platform::Quat a = skipped.rig.look->originalRotation, b = skipped.seat->transform().rotation();
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-4f);
}

TEST(CutSceneManager, CyclesThroughItsCamerasAndCountsFromOne) {
  gameplay_test::GameplayHost game;
  SceneObject* holder = game.scenes().CreateObject("cutscene");
  holder->SetActive(false);
  auto* cycle = holder->AddComponent<game::CutSceneManager>();
  std::vector<SceneObject*> cams;
  for (int i = 0; i < 3; ++i) {
    cams.push_back(game.scenes().CreateObject("cam" + std::to_string(i)));
    cams.back()->SetActive(false);
    cycle->Cameras.emplace_back(cams.back());
  }
  // Gives the index of the one active camera, -1 when none is active and -2 when several are, so
  // two cameras left on together cannot pass for one.
  auto activeIndex = [&] {
    int found = -1;
    for (int i = 0; i < 3; ++i)
      if (cams[static_cast<size_t>(i)]->activeSelf()) found = found == -1 ? i : -2;
    return found;
  };
  holder->SetActive(true);
  game.Step();
  EXPECT_EQ(cycle->currentnum, 0);
  EXPECT_EQ(activeIndex(), -1);
  // Switches every `delay` (2 s) plus the fade's time (0.5 s without a fade panel).
  struct Expect {
    // currentnum is one more than the index of the camera shown: the third camera reads 3, and the
    // next switch returns to index 0 and 1.
    int index, currentnum;
  };
  // The first camera is on by 2.05 s. Samples then follow 2.5 s apart, one switching period, so
  // each lands shortly after a switch and sees the next camera.
  game.StepSeconds(2.05f);
  for (const Expect e : {Expect{0, 1}, Expect{1, 2}, Expect{2, 3}, Expect{0, 1}, Expect{1, 2}}) {
    EXPECT_EQ(activeIndex(), e.index);
    EXPECT_EQ(cycle->currentnum, e.currentnum);
    game.StepSeconds(2.5f);
  }
  cycle->Skip();
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(activeIndex(), -1);
  // The 5 s that follow cover two switching periods, enough for a timer that survived the skip to
  // show itself.
  const int before = cycle->currentnum;
  game.StepSeconds(5.0f);  // skipped for good: no camera comes back
  EXPECT_EQ(cycle->currentnum, before);
  EXPECT_EQ(activeIndex(), -1);
}

// Scene 3 turns the blades without permission; in the other scenes tried they turn only when
// allowRotate is set. Half a second at this rate goes well past the 1 degree that counts as
// turning.
TEST(HelicopterBlades, TurnOnlyInSceneThreeOrWhenTheDesignersAllowIt) {
  struct Case {
    int sceneOne;
    bool allow;
    bool turns;
  };
  for (const Case c : {Case{3, false, true}, Case{2, false, false}, Case{0, false, false}, Case{2, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.sceneOne << " " << c.allow);
    gameplay_test::GameplayHost game;
    // Saved before the component exists, so the value is there however early the blades read it.
    game::PrefManager::SaveInt(game::pref_keys::kCurrentSceneOne, c.sceneOne);
    SceneObject* rotor = game.scenes().CreateObject("rotor");
    auto* blades = rotor->AddComponent<game::HelicopterBlades>();
    blades->y = 90.0f;
    blades->allowRotate = c.allow;
    game.StepSeconds(0.5f);
    EXPECT_EQ(std::fabs(rotor->transform().eulerAngles().y) > 1.0f, c.turns);
  }
}

// Movement needs a time scale of 1: at 0.5 the shell already stays put. Rotation makes up for slow
// motion, so 30 degrees a second hold at 0.5 and even at 0.05, and stop only at 0.
TEST(MoveMe, MovesOnlyAtNormalSpeedAndSpinsAtRealTimeSpeedWhileTimeRuns) {
  struct Case {
    float timeScale;
    float moved;        // units after 1 s of real time
    float turned;       // degrees after 1 s of real time
  };
  for (const Case c : {Case{1.0f, 2.0f, 30.0f}, Case{0.5f, 0.0f, 30.0f}, Case{0.05f, 0.0f, 30.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.timeScale);
    gameplay_test::GameplayHost game;
    SceneObject* shell = game.scenes().CreateObject("shell");
    auto* move = shell->AddComponent<game::MoveMe>();
    move->translate = true;
    move->translation = {0, 0, 2};
    move->rotate = true;
    move->rotation = {0, 30, 0};
    game.engine().clock().SetTimeScale(c.timeScale);
    // The physics step follows the time scale, as the bullet camera keeps it.
    game.engine().clock().SetFixedDeltaTime(0.02f * (c.timeScale > 0.0f ? c.timeScale : 1.0f));
    game.StepSeconds(1.0f);
    // Within a physics step of the exact figure (the last step may still be pending).
    EXPECT_NEAR(shell->transform().position().z, c.moved, 0.1f);
    // One 0.02 s step turns the shell by 0.6 degrees, so the tolerance allows for a pending step
    // yet still tells 30 degrees from none.
    EXPECT_NEAR(shell->transform().eulerAngles().y, c.turned, 1.5f);
  }
}

TEST(MoveMe, SwitchesItsShellAnimatorOff) {
  gameplay_test::GameplayHost game;
  SceneObject* shell = game.scenes().CreateObject("shell");
  // Inactive until the animator is assigned, because the switch-off happens during activation; no
  // frame is run before the check.
  shell->SetActive(false);
  auto* anim = shell->AddComponent<platform::Animator>();
  shell->AddComponent<game::MoveMe>()->shellanimator = anim;
  shell->SetActive(true);
  EXPECT_FALSE(anim->enabled());
}

// The box reaches 2 units from its centre and the door's sphere has a radius of 0.5, so the door
// is clear of it at 10 units and well inside at 0. The last move checks that leaving hides the
// button again.
TEST(Carenter, ShowsTheEnterButtonWhileADoorIsInsideItsVolume) {
  gameplay_test::GameplayHost game;
  SceneObject* volume = game.scenes().CreateObject("carVolume");
  auto* box = volume->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 4, 4};
  SceneObject* button = game.scenes().CreateObject("enterButton");
  button->SetActive(false);
  volume->AddComponent<game::carenter>()->car_enterBut = button;
  SceneObject* door = game.scenes().CreateObject("door");
  door->SetTag("Door");
  door->transform().SetPosition({0, 0, 10});
  // Kinematic, so that the door stays where the test puts it and does not fall out of the volume.
  door->AddComponent<platform::Rigidbody>()->isKinematic = true;
  door->AddComponent<platform::SphereCollider>()->radius = 0.5f;
  // A few frames let physics notice the new position before the button is read; the same goes for
  // both moves below.
  game.Step(3);
  EXPECT_FALSE(button->activeSelf());
  door->transform().SetPosition({0, 0, 0});
  game.Step(3);
  EXPECT_TRUE(button->activeSelf());
  door->transform().SetPosition({0, 0, 10});
  game.Step(3);
  EXPECT_FALSE(button->activeSelf());
}

TEST(SnowMobileController, EachKeyPushesItsBodyOnTheFrameItGoesDown) {
  struct Case {
    platform::Key key;
    Vec3 direction;  // world, for a driver facing +z
  };
  for (const Case c : {Case{platform::Key::W, {0, 0, 1}}, Case{platform::Key::S, {0, 0, -1}},
                       Case{platform::Key::A, {1, 0, 0}}, Case{platform::Key::D, {-1, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.key));
    gameplay_test::GameplayHost game;
    SceneObject* sled = game.scenes().CreateObject("sled");
    auto* body = sled->AddComponent<platform::Rigidbody>();
    // Without gravity the velocity comes from the key's push alone, which the direction check
    // below relies on.
    body->useGravity = false;
    body->mass = 1.0f;
    sled->AddComponent<game::SnowMobileController>()->force = 20.0f;
    game.engine().input().FeedKey(c.key, true);
    game.Step(2);
    game.engine().input().FeedKey(c.key, false);
    game.Step(2);
    const Vec3 v = body->velocity;
    EXPECT_GT(Vec3::Dot(v, c.direction), 0.0f);
    // The dot product with a unit direction equals the speed only when there is no sideways part,
    // so this rules out drift as well as a wrong direction.
    EXPECT_NEAR(Vec3::Dot(v, c.direction), v.Length(), 1e-4f);
  }
}

}  // namespace
