// Animal behaviour: the walk loop, leaving the level, provocation, the charge, the strike and the loss.
#include <gtest/gtest.h>

#include "game/targets/animal_detector.h"
#include "game/targets/animal_move.h"
#include "game/targets/play_animation_script.h"
#include "game/weapon/fps_controller.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/register_nav.h"
#include "tests/game/targets/targets_rig.h"

namespace {
using namespace targets_test;

// Sends animals through a simulated level and checks what their movement scripts leave behind:
// waypoint, clip, speed, player health and HUD panels. Each test builds a TargetsRig, sets most
// fields before Start, and then moves time on with Step or StepSeconds. Waypoints are plain scene
// objects made by Point, so a route is a list of objects to walk between. Delays are checked by
// sampling just before and just after they should end.
SceneObject* Point(TargetsRig& t, const std::string& name, Vec3 at) {
  SceneObject* o = t.rig.Make(name);
  o->transform().SetPosition(at);
  return o;
}

// Height is dropped because the player's position is 4 up while the animals stand at 0. From (3,
// 0, 25) to (3, 4, 5) this gives 20, where the full length would be about 20.4.
float FlatDistance(const Vec3& a, const Vec3& b) {
  Vec3 d = a - b;
  d.y = 0;
  return d.Length();
}

struct Visit {
  int waypoint;
  float pause;  // scaled seconds standing there
};

// Runs the level for `seconds` and records each stop: where it stood and for how long.
std::vector<Visit> WalkAndRecord(TargetsRig& t, carmove& mover, float seconds) {
  std::vector<Visit> visits;
  bool wasWalking = mover.walking;
  float stoodFor = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (float time = 0.0f; time < seconds; time += dt) {
    t.Step(1, dt);
    if (!mover.walking) stoodFor += dt;
    if (wasWalking && !mover.walking) visits.push_back({mover.currentWaypoint, 0.0f});
    // Must run before the reset below, or the pause would be written as 0. The check for an empty
    // list covers an animal that starts out standing: its first departure ends no recorded stop.
    if (!wasWalking && mover.walking && !visits.empty()) visits.back().pause = stoodFor;
    if (mover.walking) stoodFor = 0.0f;
    wasWalking = mover.walking;
  }
  return visits;
}

TEST(CarmoveWalk, ThreeWaypointsLoopForEverWithAPauseAtEach) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 1.0f, {0, 0, 30});
  // At 8 units a second the legs of 10, 12, 12, 17 and 12 units take about 1.25, 1.5, 1.5, 2.1 and
  // 1.5 s. With four pauses of 1 s between them the fifth stop comes near 11.9 s, inside the 14 s
  // recorded.
  deer.mover->Speed = 8.0f;
  deer.mover->waitBetweenWaypoint = 1.0f;
  deer.mover->Waypoints = {Point(t, "w0", {0, 0, 40}), Point(t, "w1", {12, 0, 40}), Point(t, "w2", {12, 0, 52})};
  t.Start();
  EXPECT_EQ(deer.clips->currentClipName(), "walk");

  const std::vector<Visit> visits = WalkAndRecord(t, *deer.mover, 14.0f);
  ASSERT_GE(visits.size(), 5u);
  const int expected[] = {0, 1, 2, 0, 1};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(visits[i].waypoint, expected[i]) << i;
    if (i < 4) {
      EXPECT_NEAR(visits[i].pause, 1.0f, 0.05f) << i;
    }
  }
  EXPECT_LT(FlatDistance(deer.root->transform().position(), deer.mover->movePosition->position()), 20.0f);
}

TEST(CarmoveWalk, TooFewWaypointsStandIdle) {
  for (int count : {0, 1}) {
    TargetsRig t(LT::JungleMode);
    Animal& deer = t.AddAnimal("deer", 1.0f, {0, 0, 40});
    if (count == 1) deer.mover->Waypoints = {Point(t, "w0", {10, 0, 40})};
    t.Start();
    t.StepSeconds(1.0f);
    EXPECT_FALSE(deer.mover->walking);
    EXPECT_EQ(deer.clips->currentClipName(), "idle");
    EXPECT_NEAR(FlatDistance(deer.root->transform().position(), {0, 0, 40}), 0.0f, 1e-4f);
  }
}

TEST(CarmoveWalk, ReachingTheExitPointRemovesTheAnimalWithoutCounting) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 1.0f, {0, 0, 40});
  SceneObject* exit = Point(t, "exit", {6, 0, 40});
  deer.mover->Speed = 6.0f;
  deer.mover->waitBetweenWaypoint = 0.2f;
  deer.mover->Waypoints = {Point(t, "w0", {0, 0, 40}), exit};
  deer.mover->exitPoint = exit;
  t.AddAnimal("other", 1.0f, {10, 0, 60});
  game::GameManager* gm = t.Start();
  // A Ref turns false once its object is destroyed, so it can still be asked after the removal,
  // where a raw pointer would dangle. It watches the container to prove that the whole animal
  // goes.
  platform::Ref<SceneObject> container = deer.container;
  t.StepSeconds(2.0f);
  EXPECT_FALSE(container);
  EXPECT_EQ(gm->EnemiesKilled, 0);
  EXPECT_EQ(gm->EnemiesLeft, 2);
  EXPECT_EQ(t.rig.killText->text, "0 / 2");
}

TEST(CarmoveWalk, ASpawnedCopyOfTheAnimalAloneLeavesAtTheExitAndNothingElseGoes) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 1.0f, {0, 0, 40});
  SceneObject* exit = Point(t, "exit", {6, 0, 40});
  deer.mover->Speed = 6.0f;
  deer.mover->waitBetweenWaypoint = 0.2f;
  deer.mover->Waypoints = {Point(t, "w0", {0, 0, 40}), exit};
  deer.mover->exitPoint = exit;
  Animal& other = t.AddAnimal("other", 1.0f, {10, 0, 60});
  // The spawner's model is the animal itself, not its container.
  auto* spawner = t.rig.Make("spawner")->AddComponent<game::AnimalSpawner>();
  spawner->animals = {deer.root};
  t.Start();
  platform::Ref<SceneObject> levelRoot = t.level.levelToOpen.Get();
  platform::Ref<SceneObject> otherAnimal = other.container;
  platform::Ref<SceneObject> copy = spawner->SpawnNewAnimal(*deer.mover);
  ASSERT_TRUE(copy);
  // With no container of its own, the copy has the level root as its parent. Removing the parent,
  // as suits an animal placed in a container, would here take the level and the other animal
  // along, which the last two checks rule out.
  ASSERT_EQ(copy->transform().parent(), &levelRoot->transform());  // it lives directly in the level
  t.StepSeconds(4.0f);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(levelRoot);
  EXPECT_TRUE(otherAnimal);
}

TEST(CarmoveWalk, WithANavigationAgentTheAnimalWalksTheGround) {
  platform::RegisterNavComponents();
  TargetsRig t(LT::JungleMode);
  auto* ground = t.rig.Make("navGround")->AddComponent<platform::NavMeshSurface>();
  ground->size = {200, 200};
  // The rock lies halfway on the straight line from the deer to w0. A free path would have just
  // its two ends, so more than two corners means that the route bends.
  SceneObject* rock = Point(t, "rock", {6, 0, 40});
  rock->AddComponent<platform::NavMeshObstacle>()->radius = 1.5f;
  Animal& deer = t.AddAnimal("deer", 1.0f, {0, 0, 40});
  auto* agent = deer.root->AddComponent<platform::NavMeshAgent>();
  agent->angularSpeed = 720.0f;
  deer.mover->Speed = 4.0f;
  deer.mover->waitBetweenWaypoint = 0.5f;
  deer.mover->Waypoints = {Point(t, "w0", {12, 0, 40}), Point(t, "w1", {0, 0, 40})};
  t.Start();
  EXPECT_GT(agent->pathCorners().size(), 2u);  // around the rock
  EXPECT_FLOAT_EQ(agent->speed, 4.0f);
  // Twelve units at 4 a second plus the detour take a little over 3 s, then comes the 0.5 s pause.
  // The way back needs another 3 s or more, so after 5 s the index cannot have wrapped to 0 yet.
  t.StepSeconds(5.0f);
  EXPECT_EQ(deer.mover->currentWaypoint, 1);  // reached w0 and went on
}

// ---------------------------------------------------------------------------------------------------
// Provocation, charge and strike

TEST(CarmoveCharge, AProvokedAnimalStandsWithItsAlertForAMomentBeforeItCharges) {
  TargetsRig t(LT::JungleMode);
  Animal& boar = t.AddAnimal("boar", 1.0f, {0, 0, 40});
  boar.mover->Waypoints = {Point(t, "w0", {0, 0, 40}), Point(t, "w1", {10, 0, 40})};
  boar.mover->waitBetweenWaypoint = 0.5f;
  boar.mover->alert = t.rig.Make("alert", boar.root, false);
  t.Start();
  t.Step();  // it reaches w0 and pauses: a waypoint change is due in 0.5 s

  boar.mover->SetAttackPath();
  EXPECT_TRUE(boar.mover->alert->activeSelf());
  EXPECT_FALSE(boar.mover->walking);
  EXPECT_EQ(boar.clips->currentClipName(), "idle");
  // The alert lasts 1.25 s, so 1.2 s falls just short of its end and 1.3 s just past it. The
  // waypoint change comes due at 0.5 s, inside the first stretch, and would show by now if it
  // still took effect.
  t.StepSeconds(1.2f);
  EXPECT_FALSE(boar.mover->isAttacking);
  EXPECT_FALSE(boar.mover->walking);  // the pending waypoint change did not send it off
  t.StepSeconds(0.1f);
  EXPECT_TRUE(boar.mover->isAttacking);
  EXPECT_TRUE(boar.mover->walking);
  EXPECT_EQ(boar.mover->movePosition.Get(), &t.rig.player->transform());
  EXPECT_EQ(boar.clips->currentClipName(), "walk");
}

TEST(CarmoveCharge, TheFinalApproachIsSlowAndTheStrikeTakesHealthAtItsEnd) {
  TargetsRig t(LT::JungleMode);
  Animal& bear = t.AddAnimal("bear", 1.0f, {3, 0, 25});  // the player stands at (3, 4, 5)
  carmove& m = *bear.mover;
  m.Speed = 5.0f;
  m.slowMoDistance = 8.0f;
  m.attackDistance = 3.0f;
  m.animationWait = 1.0f;
  m.attackWait = 2.0f;
  t.rig.look->health = 3.0f;  // the HUD's health bar takes it as its maximum
  t.Start();
  m.SetAttackPath();
  t.StepSeconds(1.3f);
  ASSERT_TRUE(m.isAttacking);

  // Full speed until it is inside slowMoDistance.
  while (FlatDistance(bear.root->transform().position(), t.rig.player->transform().position()) > 8.2f) t.Step();
  // A step of 1/60 s at speed 5 covers 0.083 units, so the loop above stops between 8.1 and 8.2,
  // still outside slowMoDistance.
  EXPECT_FLOAT_EQ(m.currentSpeed, 5.0f);
  while (FlatDistance(bear.root->transform().position(), t.rig.player->transform().position()) > 7.9f) t.Step();
  // Inside 8 units the factor is 0.2: speed 5 becomes 1, and the walk clip slows by the same
  // factor so that feet and ground stay in step.
  EXPECT_FLOAT_EQ(m.currentSpeed, 1.0f);
  EXPECT_FLOAT_EQ(m.currentTimeSpeed, 0.2f);
  EXPECT_FLOAT_EQ(bear.clips->State("walk")->speed, 0.2f);

  int frames = 0;
  while (m.walking && frames++ < 600) t.Step();
  ASSERT_FALSE(m.walking);
  EXPECT_EQ(m.currentAnim, "attack");
  EXPECT_LT(FlatDistance(bear.root->transform().position(), t.rig.player->transform().position()), 3.0f);
  // Half of animationWait is 0.5 s, so the speed is sampled at 0.45 and 0.55 s. Claw marks and
  // health loss wait for the full second: both must be absent at 0.55 s and present at 1.05 s.
  t.StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(m.currentSpeed, 1.0f);
  t.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(m.currentSpeed, 5.0f);  // halfway through the strike the speed comes back
  EXPECT_FALSE(t.rig.hud->clawMarks->activeSelf());
  EXPECT_FLOAT_EQ(t.rig.look->health, 3.0f);
  t.StepSeconds(0.5f);
  EXPECT_TRUE(t.rig.hud->clawMarks->activeSelf());
  EXPECT_FLOAT_EQ(t.rig.look->health, 2.0f);
  EXPECT_FLOAT_EQ(t.rig.healthSlider->value(), 2.0f);
  // This ends 3.15 s after the first strike began: past animationWait plus attackWait (1 + 2), but
  // before a second strike could land at about 4 s.
  t.StepSeconds(2.1f);
  EXPECT_FALSE(m.walking);  // still in reach: it struck again
  EXPECT_EQ(m.currentAnim, "attack");
  EXPECT_FALSE(t.rig.hud->LevelFailedP->activeSelf());
}

TEST(CarmoveCharge, TheFirstStrikeAtDefaultHealthFailsTheLevelInRealTimeEvenInSlowMotion) {
  for (float timeScale : {1.0f, 0.25f}) {
    SCOPED_TRACE(timeScale);
    TargetsRig t(LT::JungleMode);
    Animal& cat = t.AddAnimal("cat", 1.0f, {3, 0, 7});  // already in reach of the player at (3, 4, 5)
    cat.mover->animationWait = 1.0f;
    t.Start();
    t.rig.hud->joystick->SetActive(true);
    cat.mover->SetAttackPath();
    t.rig.game.engine().clock().SetTimeScale(timeScale);
    // StepSeconds counts real time, so 1.3 scaled seconds need 1.3 / 0.25 = 5.2 s at quarter
    // speed.
    t.StepSeconds(1.3f / timeScale);  // alert, then the strike starts
    ASSERT_EQ(cat.mover->currentAnim, "attack");
    int frames = 0;
    while (!t.rig.hud->clawMarks->activeSelf() && frames++ < 2000) t.Step();
    ASSERT_TRUE(t.rig.hud->clawMarks->activeSelf());
    EXPECT_FLOAT_EQ(t.rig.look->health, 0.0f);
    EXPECT_FALSE(t.rig.hud->joystick->activeSelf());
    EXPECT_FALSE(t.rig.look->enabled());
    // The panel is due 1 real second after the claw marks, hence samples at 0.9 and 1.05 s. Were
    // the delay scaled, it would last 4 real seconds at a time scale of 0.25 and the second sample
    // would fail.
    t.StepSeconds(0.9f);  // real seconds
    EXPECT_FALSE(t.rig.hud->LevelFailedP->activeSelf());
    t.StepSeconds(0.15f);
    EXPECT_TRUE(t.rig.hud->LevelFailedP->activeSelf());
  }
}

TEST(CarmoveCharge, KilledDuringItsStrikeTheAnimalLeavesNoClawMarks) {
  TargetsRig t(LT::JungleMode);
  Animal& cat = t.AddAnimal("cat", 1.0f, {3, 0, 7});
  t.AddAnimal("other", 1.0f, {10, 0, 60});
  t.Start();
  cat.mover->SetAttackPath();
  t.StepSeconds(1.4f);
  ASSERT_EQ(cat.mover->currentAnim, "attack");
  cat.head->death_enemy();
  t.StepSeconds(1.5f);
  EXPECT_FALSE(t.rig.hud->clawMarks->activeSelf());
  EXPECT_FLOAT_EQ(t.rig.look->health, 1.0f);
}

TEST(CarmoveCharge, SlowMotionOfTheFinalShotHalvesAnimationAndMovement) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 1.0f);
  deer.mover->Speed = 4.0f;
  deer.mover->Waypoints = {Point(t, "w0", {30, 0, 40}), Point(t, "w1", {0, 0, 40})};
  t.Start();
  deer.mover->SlowEnemy();
  EXPECT_FLOAT_EQ(deer.mover->currentSpeed, 2.0f);
  EXPECT_FLOAT_EQ(deer.clips->State("walk")->speed, 0.5f);
  deer.mover->ResetTime();
  EXPECT_FLOAT_EQ(deer.mover->currentSpeed, 4.0f);
  EXPECT_FLOAT_EQ(deer.clips->State("walk")->speed, 1.0f);
}

TEST(AnimalMoveWalk, TheSimpleWalkerLoopsItsWaypointsUpright) {
  TargetsRig t(LT::JungleMode);
  SceneObject* goat = t.rig.Make("goat", t.level.levelToOpen.Get());
  // The goat stands at 0.5 while its waypoints lie at 0. The walker has to steer by the flat
  // direction; aiming at the points themselves would sink it and tip its nose down.
  goat->transform().SetPosition({0, 0.5f, 40});
  auto* clips = goat->AddComponent<platform::LegacyAnimation>();
  clips->AddClip("walk", 1.0f, platform::WrapMode::Loop);
  auto* walker = goat->AddComponent<game::animalMove>();
  walker->Speed = 6.0f;
  walker->Waypoints = {Point(t, "g0", {6, 0, 40}), Point(t, "g1", {6, 0, 46})};
  t.Start();
  EXPECT_EQ(clips->currentClipName(), "walk");
  int changes = 0, last = walker->currentWaypoint;
  for (int i = 0; i < 60 * 6; ++i) {
    t.Step();
    if (walker->currentWaypoint != last) ++changes;
    last = walker->currentWaypoint;
    ASSERT_NEAR(goat->transform().position().y, 0.5f, 1e-4f);
    ASSERT_NEAR(goat->transform().forward().y, 0.0f, 1e-4f);
  }
  EXPECT_GE(changes, 4);  // back and forth between the two, wrapping to the first
}

TEST(PlayAnimationScriptPose, PlaysItsStateOrOneOfItsStatesAtRandom) {
  TargetsRig t(LT::JungleMode);
  SceneObject* doe = t.rig.Make("doe", t.level.levelToOpen.Get());
  auto* clips = doe->AddComponent<platform::LegacyAnimation>();
  for (const char* c : {"idle", "graze", "look"}) clips->AddClip(c, 1.0f, platform::WrapMode::Loop);
  auto* pose = doe->AddComponent<game::PlayAnimationScript>();
  pose->stateName = "look";
  t.Start();
  EXPECT_EQ(clips->currentClipName(), "look");
  pose->randomStates = true;
  pose->multipleStates = {"idle", "graze"};
  bool sawIdle = false, sawGraze = false;
  for (int i = 0; i < 40; ++i) {
    // Switching the component off and on makes it choose anew, and the clip is read without a step
    // in between, so the choice must happen on enabling. With two equally likely states, 40 draws
    // practically cannot miss one.
    pose->SetEnabled(false);
    pose->SetEnabled(true);
    sawIdle = sawIdle || clips->currentClipName() == "idle";
    sawGraze = sawGraze || clips->currentClipName() == "graze";
    EXPECT_NE(clips->currentClipName(), "look");
  }
  EXPECT_TRUE(sawIdle && sawGraze);
}

TEST(AnimalDetectorContact, AnAnimalTouchingTheWalkingPlayerTurnsOnThem) {
  TargetsRig t(LT::SurvivalMode);
  Animal& boar = t.AddAnimal("boar", 1.0f, {0, 0, 40});
  t.Start();
  // As a child of the player, the trigger of radius 2 moves along with them. At z 30 the boar is
  // 10 units away and out of reach; at z 40 the two overlap.
  SceneObject* detector = t.rig.Make("detector", t.rig.player);
  auto* volume = detector->AddComponent<platform::SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 2.0f;
  detector->AddComponent<game::AnimalDetector>();
  t.rig.player->transform().SetPosition({0, 0, 30});
  t.Step(3);
  EXPECT_FALSE(boar.mover->alert || boar.mover->isAttacking);
  t.rig.player->transform().SetPosition({0, 0, 40});
  t.Step(3);
  t.StepSeconds(1.3f);
  EXPECT_TRUE(boar.mover->isAttacking);
}

}  // namespace
