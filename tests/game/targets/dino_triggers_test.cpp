// The charging dinosaur's trigger volumes: the leap once per entry, the re-arm, backing away, the freeze.
#include <gtest/gtest.h>

#include "game/targets/animation_event_caller.h"
#include "game/targets/dino_triggers.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "tests/game/targets/targets_rig.h"

namespace {
using namespace targets_test;
using game::ZideInPlayerAreaChecker;

// Runs a charging raptor along the z axis through trigger boxes and checks how they steer its
// charge. MakeDino builds the animal, Volume places a box with the script under test, and Provoke,
// called after Start, lands the first hit that sets the charge going. The scripts work through
// shared state: the charge's Speed and test, the animator's speed, the manager's
// reverseAnimIsRunning and the box collider's enabled flag. Since the head zone runs 2 units ahead
// of the body zone, a box is entered twice per pass, and the tests tell these two entries apart.
struct Dino {
  Animal* animal = nullptr;
  game::AttackerMove* charge = nullptr;
  platform::Animator* states = nullptr;
};

// A charging raptor at the origin facing +z, its head zone 1.5 ahead of its root and its body zone
// ("Deathcollider") 0.5 behind, running at 6 units per second once its charge is on.
Dino MakeDino(TargetsRig& t) {
  Dino d;
  Animal& a = t.AddAnimal("raptor", 1.0f, {0, 0, 0});
  d.animal = &a;
  a.root->SetTag("AttackZide");
  a.head->transform().SetLocalPosition({0, 1.0f, 1.5f});
  a.body->gameObject().SetName("Deathcollider");
  a.body->transform().SetLocalPosition({0, 1.0f, -0.5f});
  d.states = a.root->AddComponent<platform::Animator>();
  for (const char* s : {"run", "RunJumpStart", "R_AttackMidAir", "IdleAtk1"}) d.states->AddState(s, 1.0f, true);
  d.states->AddParameter("AttackTrigger", platform::AnimatorParameterType::Trigger);
  d.states->AddParameter("ReverseTrigger", platform::AnimatorParameterType::Trigger);
  d.charge = t.MakeCharger(a);
  // The single waypoint lies far ahead on the z axis, so the charge runs straight through the
  // boxes and does not reach its end during a test.
  d.charge->Waypoints = {t.rig.Make("path")};
  d.charge->Waypoints[0]->transform().SetPosition({0, 0, 200});
  a.root->AddComponent<game::AnimationEventCaller>();
  return d;
}

// The box is centred on z and reaches half its depth to both sides: z 10 with depth 4 covers 8 to
// 12. It spans y from -1 to 3, which takes in both zones at height 1.
template <class T>
T* Volume(TargetsRig& t, const std::string& name, float z, float depth) {
  SceneObject* o = t.rig.Make(name);
  o->transform().SetPosition({0, 1, z});
  auto* box = o->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  box->size = {6, 4, depth};
  return o->AddComponent<T>();
}

// Starts the charge: the first hit, and the 0.3 s until it runs.
void Provoke(TargetsRig& t, Dino& d, float speed = 6.0f) {
  // The 0.35 s leave a margin over the 0.3 s delay. ASSERT_TRUE needs a function that returns
  // void, and its failure ends this helper, not the calling test.
  d.charge->Speed = speed;
  d.animal->head->death_enemy();
  t.StepSeconds(0.35f);
  ASSERT_TRUE(d.charge->enabled());
}

float RootZ(const Dino& d) { return d.animal->root->transform().position().z; }

TEST(ZideArea, TheLeapStartsOncePerEntryAndTheAreaRearms) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  auto* area = Volume<ZideInPlayerAreaChecker>(t, "area", 10.0f, 4.0f);
  area->eD = d.animal->head;
  area->sharedSpeedWayPointAndAnimaton = 9.0f;
  t.Start();
  Provoke(t, d);

  // The box begins at z 8, so the head zone's centre gets there with the root at 6.5 and the body
  // zone's with the root at 8.5. Stepping frame by frame catches the state between the two
  // entries.
  int frames = 0;
  while (!area->triggerCalledOnce && frames++ < 300) t.Step();
  ASSERT_TRUE(area->triggerCalledOnce);  // the head zone came in first
  EXPECT_FLOAT_EQ(d.charge->Speed, 9.0f);
  EXPECT_NEAR(d.states->speed(), 9.0f * 0.4289f, 1e-5f);
  EXPECT_EQ(d.states->GetCurrentStateName(), "RunJumpStart");
  EXPECT_TRUE(d.states->IsTriggerSet("AttackTrigger"));
  EXPECT_TRUE(d.charge->test);

  d.charge->Speed = 6.0f;  // marks the leap: a second one would set 9 again
  frames = 0;
  while (area->GetComponent<platform::Collider>()->enabled() && frames++ < 300) t.Step();
  EXPECT_FALSE(area->GetComponent<platform::Collider>()->enabled());  // the body zone's entry: re-arm
  EXPECT_FLOAT_EQ(d.charge->Speed, 6.0f);
  EXPECT_TRUE(area->triggerCalledOnce);
  t.StepSeconds(0.25f);
  EXPECT_FALSE(area->triggerCalledOnce);
  EXPECT_EQ(area->firstRun, 1);
}

TEST(ZideArea, OnlyAChargingDinosaurLeaps) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  auto* area = Volume<ZideInPlayerAreaChecker>(t, "area", 0.0f, 8.0f);
  t.Start();
  // The box covers z -4 to 4, so the dinosaur is inside from the start. There was no Provoke, so
  // its charge is off and the contact must leave Speed at 0.
  d.animal->root->transform().Translate({0, 0, 0.5f});  // the roaming dinosaur moves inside
  t.Step(3);
  EXPECT_FALSE(area->triggerCalledOnce);
  EXPECT_FLOAT_EQ(d.charge->Speed, 0.0f);
}

TEST(ZideArea, ApproachVolumeRemembersTheBackAwayLineOnce) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  auto* approach = Volume<game::GetPosition>(t, "approach", 10.0f, 4.0f);
  approach->zide = d.animal->root;
  t.Start();
  Provoke(t, d);
  int frames = 0;
  while (approach->count == 0 && frames++ < 300) t.Step();
  ASSERT_EQ(approach->count, 1);
  const float line = approach->startPos;
  // The line is the root's z at the first entry plus 3: entering with the root at 6.5 gives 9.5.
  // The tolerance covers the 0.1 units that a frame at speed 6 moves it.
  EXPECT_NEAR(line, RootZ(d) + 3.0f, 0.2f);
  t.StepSeconds(1.0f);  // the body zone enters too, later
  EXPECT_FLOAT_EQ(approach->startPos, line);
  EXPECT_NEAR(approach->EndPositionOfZide().z, RootZ(d), 1e-5f);
}

TEST(ZideArea, APathVolumeSendsTheDinosaurBackwards) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  Volume<game::WaypointTriggerChecker>(t, "turnBack", 10.0f, 1.0f);
  t.Start();
  Provoke(t, d);
  int frames = 0;
  while (d.charge->test && frames++ < 300) t.Step();
  ASSERT_FALSE(d.charge->test);
  const float turnedAt = RootZ(d);
  t.StepSeconds(0.5f);
  EXPECT_NEAR(RootZ(d), turnedAt - 3.0f, 0.2f);  // backwards at its speed
  EXPECT_NEAR(d.animal->root->transform().forward().z, 1.0f, 1e-4f);  // without turning
}

TEST(ZideArea, BackBehindTheLineAfterABiteItFreezesTheAreaArmsAgainAndTheChargeResumes) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  // Longer than the 3 s after which the area is armed again, so the collider is back on before the
  // dinosaur starts to run.
  d.charge->delaySec = 3.5f;
  auto* area = Volume<ZideInPlayerAreaChecker>(t, "area", 30.0f, 12.0f);
  auto* approach = Volume<game::GetPosition>(t, "approach", 10.0f, 4.0f);
  approach->zide = d.animal->root;
  area->zidePos = approach;
  area->eD = d.animal->head;
  game::GameManager* gm = t.Start();
  Provoke(t, d);
  platform::Collider* volume = area->GetComponent<platform::Collider>();

  int frames = 0;
  while (volume->enabled() && frames++ < 600) t.Step();
  ASSERT_FALSE(volume->enabled());  // leapt, and re-arming
  d.charge->test = false;           // as if it had bitten and turned back
  gm->reverseAnimIsRunning = true;
  frames = 0;
  while (d.charge->Speed > 0.0f && frames++ < 600) t.Step();
  ASSERT_FLOAT_EQ(d.charge->Speed, 0.0f);
  EXPECT_LE(RootZ(d), approach->startPos + 0.2f);
  EXPECT_FLOAT_EQ(d.states->speed(), 0.0f);
  EXPECT_FALSE(gm->reverseAnimIsRunning);
  const float frozenAt = RootZ(d);
  t.StepSeconds(2.9f);
  EXPECT_FALSE(volume->enabled());
  EXPECT_FLOAT_EQ(RootZ(d), frozenAt);
  t.StepSeconds(0.2f);
  EXPECT_TRUE(volume->enabled());  // armed for the next leap
  t.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(d.charge->Speed, 6.0f);  // the charge goes on
  EXPECT_TRUE(d.charge->test);
  EXPECT_FLOAT_EQ(d.states->speed(), 1.0f);
  // From the line near 9.5 the root needs about 13 units until the head zone meets the area's edge
  // at 24. At speed 6 that takes some 2.2 s, less than the time stepped here.
  t.StepSeconds(2.5f);
  EXPECT_TRUE(area->triggerCalledOnce);  // and it leaps again
}

TEST(ZideArea, WithoutAUsableZoneThePauseStillRearmsTheArea) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  auto* area = Volume<ZideInPlayerAreaChecker>(t, "area", 30.0f, 12.0f);
  auto* approach = Volume<game::GetPosition>(t, "approach", 10.0f, 4.0f);
  approach->zide = d.animal->root;
  area->zidePos = approach;  // no eD
  game::GameManager* gm = t.Start();
  Provoke(t, d);
  platform::Collider* volume = area->GetComponent<platform::Collider>();
  int frames = 0;
  while (volume->enabled() && frames++ < 600) t.Step();
  d.charge->test = false;
  gm->reverseAnimIsRunning = true;
  frames = 0;
  while (gm->reverseAnimIsRunning && frames++ < 600) t.Step();
  ASSERT_FALSE(gm->reverseAnimIsRunning);
  // Without eD the dinosaur is not stopped at the line, but the reverse flag still clears and the
  // 3 s until the collider returns still run.
  EXPECT_GT(d.charge->Speed, 0.0f);  // not frozen
  t.StepSeconds(3.1f);
  EXPECT_TRUE(volume->enabled());
}

TEST(AnimationEventCallerCalls, BitesAreCountedByTheNamedOperations) {
  TargetsRig t(LT::JungleMode);
  Dino d = MakeDino(t);
  t.Start();
  auto* caller = d.animal->root->GetComponent<game::AnimationEventCaller>();
  // MakeDino sets neither reference, so the caller has found the animator and the charge by
  // itself.
  EXPECT_EQ(caller->animator.Get(), d.states);
  EXPECT_EQ(caller->attackerScript.Get(), d.charge);
  EXPECT_TRUE(caller->CallByName("HitcountIncrement"));
  EXPECT_TRUE(caller->CallByName("HitcountIncrement", 2));
  EXPECT_TRUE(caller->CallByName("HitCountAccess", 3));
  // The sum is 1 + 2 + 3, which holds only if a call without a number adds 1 and HitCountAccess
  // adds its argument to the same count.
  EXPECT_EQ(caller->HitCountAccess(), 6);
  EXPECT_TRUE(caller->CallByName("PlayIdleAttackAnimation"));
  EXPECT_EQ(d.states->GetCurrentStateName(), "IdleAtk1");
}

}  // namespace
