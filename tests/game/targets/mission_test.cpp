// Mission objects and human targets: witnesses and the alarm, the falling load, the petrol tank and the
// truck, the escaping car, the vehicle's destination and the flying player's crash check.
#include <gtest/gtest.h>

#include "game/targets/damage_manager.h"
#include "game/targets/enemy.h"
#include "game/targets/guidance.h"
#include "game/targets/hitpetrol.h"
#include "game/targets/landing.h"
#include "game/targets/object_collision.h"
#include "game/targets/ragdoll.h"
#include "game/targets/vehicle_col.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/targets/targets_rig.h"

namespace {
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;
using targets_test::TargetsRig;

// A guard as the content builds one: the root (tagged "EnemyParent") with its behaviour, hit points,
// ragdoll and witness parts and a kinematic body, and its model (tagged "Enemy") as one rigid piece.
struct Guard {
  // Plain pointers to objects and components that live in the scene. They own nothing, so a test
  // that lets a guard be removed has to watch it through a platform::Ref instead.
  SceneObject* root = nullptr;
  SceneObject* model = nullptr;
  game::Enemy* enemy = nullptr;
  game::DamageManager* damage = nullptr;
  game::WatchedBy* watched = nullptr;
  game::RagdollHelper* ragdoll = nullptr;
  platform::Animator* animator = nullptr;
};

// Without a parent the guard goes under the level object. Call it before Mission::Start, as the
// tests here do, so that the guard is in place when the level starts.
Guard MakeGuard(TargetsRig& t, const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
  Guard g;
  g.root = t.rig.Make(name, parent ? parent : t.level.levelToOpen.Get());
  g.root->SetTag("EnemyParent");
  g.root->transform().SetPosition(at);
  auto* rootBody = g.root->AddComponent<Rigidbody>();
  // Kinematic and without gravity, so physics does not move the guard from where the test put it.
  // The model's body below is set up the same way.
  rootBody->isKinematic = true;
  rootBody->useGravity = false;
  g.model = t.rig.Make(name + "Model", g.root);
  g.model->SetTag("Enemy");
  auto* body = g.model->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = g.model->AddComponent<platform::CapsuleCollider>();
  // Half the height of 1.8 is 0.9, so the capsule reaches from the root's origin up to 1.8 and the
  // guard stands with its feet at the given position.
  capsule->center = {0, 0.9f, 0};
  capsule->height = 1.8f;
  capsule->radius = 0.3f;
  g.animator = g.root->AddComponent<platform::Animator>();
  // The tests below ask for "Fire" after the alarm and "death" after the explosion, so those two
  // names must stay in this list.
  for (const char* s : {"Idle1", "Walk", "Fire", "death"}) g.animator->AddState(s, 1.0f, true);
  g.enemy = g.root->AddComponent<game::Enemy>();
  g.watched = g.root->AddComponent<game::WatchedBy>();
  g.damage = g.root->AddComponent<game::DamageManager>();
  g.root->AddComponent<game::StairDismount>();
  g.ragdoll = g.root->AddComponent<game::RagdollHelper>();
  return g;
}

// A level with a ground plane and an alert text, ready for a test to add its objects. The usual
// order is to build the objects, call Start, set EnemiesLeft, then act and step.
struct Mission {
  TargetsRig t{gameplay_test::LT::JungleMode};
  Mission() {
    // Created inactive, so Alert() can tell a text that was really shown from one that merely
    // exists.
    t.rig.hud->EnemyAlertedText = t.rig.Make("EnemyAlertedText", t.rig.hudObject, false);
    alert = t.rig.hud->EnemyAlertedText->AddComponent<platform::Text>();
    SceneObject* ground = t.rig.Make("ground");
    ground->AddComponent<platform::PlaneCollider>();
  }
  void Start() {
    t.Start();
    t.rig.game.Step();
  }
  // Failed and Won return how often the level's event was sent, not just whether it was. Comparing
  // with 1 therefore also catches a level that ends twice.
  [[nodiscard]] int Failed() { return t.rig.EventsNamed(t.rig.gm->LevelEventName("LevelFailed")); }
  [[nodiscard]] int Won() { return t.rig.EventsNamed(t.rig.gm->LevelEventName("LevelCompleted")); }
  // Both conditions matter: the right text on a hidden object does not count as an alert.
  [[nodiscard]] bool Alert(const std::string& text) const {
    return t.rig.hud->EnemyAlertedText->activeSelf() && alert->text == text;
  }
  platform::Text* alert = nullptr;
};

// Runs the same killing twice. The one difference is whether the patrol is at a watching waypoint,
// and that alone must decide between an alarm with a lost level and a death that goes unnoticed.
TEST(Witnesses, AGuardKilledWhileThePatrolWatchesRaisesTheAlarmAndTheLevelFails) {
  struct Case {
    bool patrolWatching;
    bool alarm;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.patrolWatching);
    Mission m;
    Guard victim = MakeGuard(m.t, "victim", {0, 0, 30});
    Guard patrol = MakeGuard(m.t, "patrol", {6, 0, 30});
    SceneObject* post = m.t.rig.Make("post");  // where the patrol watches from, a walk away
    post->transform().SetPosition({6, 0, 36});
    SceneObject* away = m.t.rig.Make("away");
    away->transform().SetPosition({6, 0, 60});
    patrol.enemy->isRoam = true;
    patrol.enemy->Speed = 1.0f;
    patrol.enemy->Waypoints = {post, away};
    patrol.enemy->isPatrolWatching = true;
    patrol.enemy->watchingWho = {victim.root};
    // Index into Waypoints: 0 is the post the patrol heads for first, 1 is the far one. At speed 1
    // the post is 6 units away, so after the 1 s below the patrol is still on that first leg in
    // both cases.
    patrol.enemy->watchingWaypoint = c.patrolWatching ? 0 : 1;
    m.Start();
    // Set after Start so that the count matches the two guards placed here, whatever starting the
    // level left in it.
    m.t.rig.gm->EnemiesLeft = 2;
    m.t.rig.game.StepSeconds(1.0f);
    EXPECT_EQ(victim.watched->watchedByPatrol.size(), c.patrolWatching ? 1u : 0u);

    // The amount equals a guard's full 100 hit points, so a single call kills. The death must also
    // clear the root's tag and take one from EnemiesLeft, here 2 to 1.
    victim.damage->ApplyDamage(100, {}, 30.0f, 0, {0, 1, 0}, {0, 0, 1});
    EXPECT_TRUE(victim.damage->isDead);
    EXPECT_EQ(victim.root->tag(), "Untagged");
    EXPECT_EQ(m.t.rig.gm->EnemiesLeft, 1);
    EXPECT_EQ(patrol.enemy->enabled(), !c.alarm);  // the alarm stops every guard, who opens fire
    if (c.alarm) {
      EXPECT_TRUE(patrol.animator->IsInState("Fire"));
    }
    m.t.rig.game.StepSeconds(2.2f);
    EXPECT_EQ(m.Alert(game::DamageManager::kAlarmText), c.alarm);
    // The alert is up 2.2 s after the kill and the failure must have been sent by 2.7 s, so the
    // player gets to read the reason before the level ends.
    m.t.rig.game.StepSeconds(0.5f);
    EXPECT_EQ(m.Failed(), c.alarm ? 1 : 0);
  }
}

TEST(Witnesses, TheLastGuardShotUnseenWinsTheLevel) {
  Mission m;
  Guard a = MakeGuard(m.t, "a", {0, 0, 30});
  Guard b = MakeGuard(m.t, "b", {3, 0, 30});
  m.Start();
  m.t.rig.gm->EnemiesLeft = 2;
  // Takes EnemiesLeft from 2 to 1. The 5 s wait that follows is longer than the 4.5 s in which the
  // last kill must bring the win, so a win sent too early would show.
  a.damage->ApplyShotDamage(100);
  m.t.rig.game.StepSeconds(5.0f);
  EXPECT_EQ(m.Won(), 0);  // one is still standing
  b.damage->ApplyShotDamage(60);
  EXPECT_FALSE(b.damage->isDead);  // 40 hit points left
  b.damage->ApplyShotDamage(60);
  EXPECT_TRUE(b.damage->isDead);
  m.t.rig.game.StepSeconds(4.5f);
  EXPECT_EQ(m.Won(), 1);
  EXPECT_EQ(m.Failed(), 0);
}

// IsSeen has two independent routes. A fixed observer counts when allowWatchedBy is set and
// watchedBy is not empty; a patrol counts without that flag, through watchedByPatrol.
TEST(Witnesses, AFixedObserverSeesOnlyWhileTheTargetIsInView) {
  gameplay_test::GameplayHost game;
  SceneObject* o = game.scenes().CreateObject("truck");
  SceneObject* camera = game.scenes().CreateObject("cctv");
  auto* w = o->AddComponent<game::WatchedBy>();
  EXPECT_FALSE(w->IsSeen());
  w->allowWatchedBy = true;
  EXPECT_FALSE(w->IsSeen());  // nobody is there to see
  w->watchedBy = {camera};
  EXPECT_TRUE(w->IsSeen());
  // The camera stays in watchedBy, so from here on the flag alone keeps it from counting and the
  // results come from the patrol list.
  w->allowWatchedBy = false;
  SceneObject* a = game.scenes().CreateObject("a");
  SceneObject* b = game.scenes().CreateObject("b");
  w->watchedByPatrol = {a, b};
  EXPECT_FALSE(w->IsSeen());  // two patrols: the rule wants exactly one
  w->watchedByPatrol = {a};
  EXPECT_TRUE(w->IsSeen());
}

// The load starts above two guards with a third 6 units to the side. It must kill the two, count
// each once, remove them later and leave the third standing.
TEST(FallingLoad, CrushesTheGuardsUnderItOnceAndNoOneElseAndWinsWhenNoneIsLeft) {
  Mission m;
  Guard a = MakeGuard(m.t, "underA", {-0.5f, 0, 30});
  Guard b = MakeGuard(m.t, "underB", {0.5f, 0, 30});
  Guard aside = MakeGuard(m.t, "aside", {6, 0, 30});
  SceneObject* load = m.t.rig.Make("load", m.t.level.levelToOpen.Get());
  load->transform().SetPosition({0, 3.5f, 30});
  // The scale widens the load along x to cover the guards at -0.5 and 0.5, while the one at 6
  // stays well clear of it.
  load->transform().SetLocalScale({2.4f, 1.0f, 1.2f});
  load->AddComponent<platform::BoxCollider>();
  auto* fall = load->AddComponent<Rigidbody>();
  // Holds the load in the air while the level starts. Clearing the flag later is what lets it
  // drop.
  fall->isKinematic = true;
  fall->mass = 400.0f;
  load->AddComponent<game::ObjectCollision>();
  m.Start();
  m.t.rig.gm->EnemiesLeft = 2;  // the two guards under the load are the level's targets

  fall->isKinematic = false;  // the rope is cut
  m.t.rig.game.StepSeconds(1.5f);
  EXPECT_TRUE(a.ragdoll->ragdolled());
  EXPECT_TRUE(b.ragdoll->ragdolled());
  EXPECT_FALSE(aside.ragdoll->ragdolled());
  EXPECT_TRUE(a.damage->isDead);
  EXPECT_EQ(m.t.rig.gm->EnemiesLeft, 0);
  // A crushed guard shot afterwards is not counted again.
  b.damage->ApplyShotDamage(100);
  EXPECT_EQ(m.t.rig.gm->EnemiesLeft, 0);
  // These references turn false once their object is destroyed. The raw pointers in Guard would
  // dangle, so a.root and a's components must not be used after the next wait.
  const platform::Ref<SceneObject> crushed(a.root), spared(aside.root);
  // With the 1.5 s above this makes 3.5 s since the release, so the load must have touched the
  // guard within the first 0.5 s for the removal to show here.
  m.t.rig.game.StepSeconds(2.0f);  // the crushed go 3 s after the contact
  EXPECT_FALSE(crushed);
  EXPECT_TRUE(spared);
  m.t.rig.game.StepSeconds(3.0f);
  EXPECT_EQ(m.Won(), 1);
  EXPECT_EQ(m.Failed(), 0);
}

// The petrol tank by the truck: the truck under a CCTV camera that sees it or not.
struct Depot {
  Mission m;
  SceneObject* tank = nullptr;
  SceneObject* truck = nullptr;
  SceneObject* cctv = nullptr;
  SceneObject* truckFire = nullptr;
  SceneObject* tankFire = nullptr;
  SceneObject* cutAway = nullptr;
  SceneObject* controls = nullptr;
  game::hitpetrol* petrol = nullptr;
  game::WatchedBy* watched = nullptr;
  Guard guard;

  Depot() {
    SceneObject* level = m.t.level.levelToOpen.Get();
    tank = m.t.rig.Make("tank", level);
    tank->transform().SetPosition({0, 0, 30});
    truck = m.t.rig.Make("truck", level);
    truck->transform().SetPosition({-4, 0, 31});
    truck->SetTag("Car");
    // carmove and CarMove are two different types that differ in case alone. The truck has this
    // one; the escaping car further down has the other.
    truck->AddComponent<game::carmove>();
    watched = truck->AddComponent<game::WatchedBy>();
    cctv = m.t.rig.Make("cctv", level);
    // The camera is listed as an observer, but allowWatchedBy is left alone, so the truck counts
    // as unseen until a test sets that flag.
    watched->watchedBy = {cctv};
    truckFire = m.t.rig.Make("truckFire", level, false);
    tankFire = m.t.rig.Make("tankFire", level, false);
    cutAway = m.t.rig.Make("tankCam", level, false);
    controls = m.t.rig.Make("GameUI");
    SceneObject* blast = m.t.rig.Make("blast", level);
    blast->transform().SetPosition({0, 1, 30});
    auto* box = blast->AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    // Centred on {0, 1, 30}, the volume covers x from -4 to 4 and z from 26 to 34. The guard at x
    // 2, z 29 stands inside it.
    box->size = {8, 3, 8};
    blast->AddComponent<game::death_trigger>();
    guard = MakeGuard(m.t, "depotGuard", {2, 0, 29});
    auto* sense = guard.root->AddComponent<platform::SphereCollider>();
    sense->isTrigger = true;
    // Raised to 1.3 so that this trigger sits at body height, within the blast volume's span of
    // -0.5 to 2.5 in y.
    sense->center = {0, 1.3f, 0};
    petrol = tank->AddComponent<game::hitpetrol>();
    petrol->truck = truck;
    petrol->fire = {truckFire};
    petrol->fire_part = {tankFire};
    petrol->enemy_anim = blast;
    petrol->camera_shaska = cutAway;
    petrol->GameUI = controls;
    petrol->dusratruck = platform::Prefab{"wrecked_truck"};
    m.Start();
  }
  // The order is part of what is being tested: the guards' deaths, then the cut-away camera, then
  // the fire. Keep it in step with the tank's binding.
  void Shoot() {  // as the tank's ShotBinding runs them
    petrol->Enm_Death();
    petrol->camerainsta();
    petrol->fireintant();
  }
};

TEST(PetrolTank, ItsExplosionKillsTheGuardsByItUnderACutAwayAndWrecksTheTruck) {
  Depot d;
  // Copied before the shot because the truck is destroyed by it, and the wreck's position has to
  // be compared afterwards.
  const Vec3 truckAt = d.truck->transform().position();
  d.Shoot();
  EXPECT_TRUE(d.cutAway->activeSelf());
  EXPECT_FALSE(d.controls->activeSelf());
  EXPECT_TRUE(d.tankFire->activeSelf());
  EXPECT_TRUE(d.truckFire->activeSelf());
  d.m.t.rig.game.Step(2);
  EXPECT_TRUE(d.guard.animator->IsInState("death"));
  EXPECT_FALSE(d.petrol->truck);  // the truck is gone...
  // The wreck is looked up by its object name, "wreck", which is not the prefab's name,
  // "wrecked_truck".
  SceneObject* wreck = d.m.t.rig.game.scenes().Find("wreck");
  ASSERT_NE(wreck, nullptr);  // ...and its wreck stands in its place
  EXPECT_EQ(wreck->transform().position(), truckAt);
  d.m.t.rig.game.StepSeconds(2.1f);
  EXPECT_FALSE(d.cutAway->activeSelf());
  EXPECT_TRUE(d.controls->activeSelf());
  // The tank is already inactive here, yet the win is still to come, so the countdown to it must
  // survive the tank being switched off.
  EXPECT_FALSE(d.tank->activeSelf());
  // The fire burns 6 s, then the level is won, once.
  d.m.t.rig.game.StepSeconds(8.5f);
  EXPECT_EQ(d.m.Won(), 1);
  EXPECT_EQ(d.m.Failed(), 0);
}

TEST(PetrolTank, ATruckSeenByTheCameraWhenItBurnsFailsTheLevelAndNoWinFollows) {
  Depot d;
  d.watched->allowWatchedBy = true;  // the truck stands in the camera's view
  d.Shoot();
  d.m.t.rig.game.StepSeconds(2.1f);
  EXPECT_TRUE(d.m.Alert(game::hitpetrol::kCctvText));
  // That makes 12.1 s since the shot, against 10.6 s in the winning test above, so a win that was
  // only waiting for the fire to burn out would have arrived by now.
  d.m.t.rig.game.StepSeconds(10.0f);
  EXPECT_EQ(d.m.Failed(), 1);
  EXPECT_EQ(d.m.Won(), 0);
}

// The car drives through two trigger volumes. The road raises its speed and then disappears; the
// one named "Escape" ends the level as lost.
TEST(EscapingCar, SpeedsUpOnTheRoadAndFailsTheLevelWhenItGetsAway) {
  Mission m;
  SceneObject* car = m.t.rig.Make("car", m.t.level.levelToOpen.Get());
  car->SetTag("Car");
  car->transform().SetPosition({0, 0, 10});
  auto* mover = car->AddComponent<game::CarMove>();
  mover->speed = 2;
  auto* body = car->AddComponent<Rigidbody>();
  body->isKinematic = true;
  car->AddComponent<platform::BoxCollider>();
  SceneObject* road = m.t.rig.Make("road", m.t.level.levelToOpen.Get());
  road->transform().SetPosition({0, 0, 14});
  road->AddComponent<platform::BoxCollider>()->isTrigger = true;
  road->AddComponent<game::EnemyEscape>();
  SceneObject* escape = m.t.rig.Make("Escape", m.t.level.levelToOpen.Get());
  escape->transform().SetPosition({0, 0, 40});
  escape->AddComponent<platform::BoxCollider>()->isTrigger = true;
  m.Start();
  // The road destroys itself when the car enters, so it is watched through a reference rather than
  // the raw pointer.
  const platform::Ref<SceneObject> roadRef(road);

  // From z 10 at 2 units/s the car is near z 12 after 1 s, still short of the road at 14. After
  // the next 1.5 s it is near z 15 or beyond, so it must have met the road.
  m.t.rig.game.StepSeconds(1.0f);
  EXPECT_EQ(mover->speed, 2);
  m.t.rig.game.StepSeconds(1.5f);  // on the road
  EXPECT_EQ(mover->speed, game::EnemyEscape::kEscapeSpeed);
  EXPECT_FALSE(roadRef);  // the volume has done its work
  EXPECT_EQ(m.Failed(), 0);
  m.t.rig.game.StepSeconds(8.0f);  // 25 units more at 5 units/s, and the 2 s of the loss
  EXPECT_EQ(m.Failed(), 1);
}

TEST(VehicleCol, WinsInTheDestinationOnlyOnceItHasSlowedBelowTwo) {
  Mission m;
  SceneObject* jeep = m.t.rig.Make("jeep", m.t.level.levelToOpen.Get());
  jeep->transform().SetPosition({0, 1, 10});
  auto* body = jeep->AddComponent<Rigidbody>();
  body->useGravity = false;
  jeep->AddComponent<platform::SphereCollider>();
  jeep->AddComponent<game::VehicleCol>();
  SceneObject* goal = m.t.rig.Make("goal", m.t.level.levelToOpen.Get());
  goal->SetTag("Destination");
  goal->transform().SetPosition({0, 1, 30});
  auto* box = goal->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  // Sixty units long and centred at z 30, the box spans z 0 to 60. The jeep at z 10 is inside
  // throughout, so its speed alone decides when the level is won.
  box->size = {10, 10, 60};
  body->velocity = {0, 0, 3};  // it rolls in
  m.Start();
  for (int i = 0; i < 60; ++i) {
    // Set again before each step so that nothing can slow the jeep under the limit of 2 while the
    // loop runs.
    body->velocity = {0, 0, 3};
    m.t.rig.game.Step();
  }
  EXPECT_FALSE(body->isKinematic);
  body->velocity = {0, 0, 1};
  m.t.rig.game.Step(3);
  // Winning stops the jeep by making its body kinematic, which the check before the slowdown shows
  // had not happened at speed 3.
  EXPECT_TRUE(body->isKinematic);
  m.t.rig.game.StepSeconds(5.0f);
  EXPECT_EQ(m.Won(), 1);
}

// Both limits are exclusive: 80 and 280 do not crash, 80.5 and 279.5 do. Angles run from 0 to 360,
// so 350 is a slight roll of 10 degrees the other way and is harmless.
TEST(CrashCheck, ARollStrictlyBetween80And280DegreesCrashes) {
  struct Case {
    float roll;
    bool crash;
  };
  for (const Case c : {Case{0, false}, Case{79.9f, false}, Case{80, false}, Case{80.5f, true}, Case{180, true},
                       Case{279.5f, true}, Case{280, false}, Case{350, false}})
    EXPECT_EQ(game::ap_damage::IsCrashRoll(c.roll), c.crash) << c.roll;
}

TEST(CrashCheck, AFlyingPlayerRolledOverFallsOnceAndTheLevelFails) {
  Mission m;
  SceneObject* plane = m.t.rig.Make("flyer");
  SceneObject* mesh = m.t.rig.Make("pilot", plane);
  auto* rag = mesh->AddComponent<game::RagdollHelper>();
  SceneObject* camera = m.t.rig.Make("chase");
  auto* look = camera->AddComponent<game::LookAtTarget>();
  look->target = mesh;
  // Starts disabled so that the later check proves the fall itself turned the camera towards the
  // pilot.
  look->SetEnabled(false);
  auto* crash = plane->AddComponent<game::ap_damage>();
  crash->player_mesh = mesh;
  crash->camera_move = camera;
  m.Start();
  m.t.rig.game.StepSeconds(0.5f);
  EXPECT_FALSE(rag->ragdolled());
  // A roll of 120 lies between 80 and 280, so the next step must trigger the fall. The half second
  // before it, at roll 0, must not.
  plane->transform().SetLocalEulerAngles({0, 0, 120});
  m.t.rig.game.Step();
  EXPECT_TRUE(rag->ragdolled());
  // The pilot is detached from the plane, so the ragdoll falls on its own and no longer follows
  // the plane's movement.
  EXPECT_EQ(mesh->transform().parent(), nullptr);
  EXPECT_TRUE(look->enabled());
  crash->playerfall();  // a second fall changes nothing
  m.t.rig.game.StepSeconds(3.2f);
  EXPECT_EQ(m.Failed(), 1);
}

TEST(LandBox, AFastPlayerOnlySeesTheHintAndASlowOneLandsOnce) {
  Mission m;
  SceneObject* zone = m.t.rig.Make("landing");
  zone->transform().SetPosition({0, 1, 40});
  auto* box = zone->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  // The zone reaches 10 units to each side of the flyer's starting point, so it is inside from the
  // first step and a step at speed 12 does not carry it out.
  box->size = {20, 10, 20};
  auto* land = zone->AddComponent<game::LandBox>();
  SceneObject* hint = m.t.rig.Make("slowDown", nullptr, false);
  SceneObject* landedCam = m.t.rig.Make("landedCam", nullptr, false);
  land->showtext = hint;
  land->camera_player = landedCam;
  SceneObject* flyer = m.t.rig.Make("flyer");
  flyer->SetTag("Player");
  flyer->transform().SetPosition({0, 1, 40});
  auto* body = flyer->AddComponent<Rigidbody>();
  body->useGravity = false;
  flyer->AddComponent<platform::SphereCollider>();
  body->velocity = {12, 0, 0};  // it flies in fast
  m.Start();
  m.t.rig.game.Step();
  EXPECT_TRUE(hint->activeSelf());
  // This flag is static, shared by all LandBox objects, so it has to be false again when a level
  // starts or an earlier landing would show here.
  EXPECT_FALSE(game::LandBox::levelcompletecall);
  body->velocity = {0.5f, 0, 0};
  m.t.rig.game.Step(2);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(game::LandBox::levelcompletecall);
  // Landing freezes the body on every axis, so the flyer stays put during the wait before the
  // landed camera takes over and the flyer is hidden.
  EXPECT_EQ(body->constraints, platform::RigidbodyConstraints::FreezeAll);
  m.t.rig.game.StepSeconds(2.2f);
  EXPECT_TRUE(landedCam->activeSelf());
  EXPECT_FALSE(flyer->activeSelf());
}

}  // namespace
