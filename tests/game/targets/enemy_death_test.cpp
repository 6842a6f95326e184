// Hit zones: one hit point per call, the charging dinosaur's charge rule, deaths and what a kill reports.
#include <gtest/gtest.h>

#include "game/targets/animal_spawner.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/play_animation_script.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/targets/targets_rig.h"

namespace {
using namespace targets_test;

// Hits animals by calling death_enemy on their zones and checks what follows: hit points, the
// charge, the kill count, messages, the body and its replacement. The zones of one animal share
// the health and isdead of its mover, while counter, featureUpdate and headshot belong to the
// single zone. Most fields are set before Start, because Start derives some of them from object
// names and the level type. Further animals stand by so that a kill is not the level's last unless
// a test wants that. The contact tests move trigger probes into zones instead of calling
// death_enemy themselves.
TEST(EnemyDeathHits, ThreeHitPointsDieOnTheThirdHitAndOnlySurvivalWoundsProvoke) {
  for (LT type : {LT::JungleMode, LT::SurvivalMode}) {
    SCOPED_TRACE(static_cast<int>(type));
    TargetsRig t(type);
    Animal& deer = t.AddAnimal("deer", 3.0f);
    t.AddAnimal("other", 1.0f, {10, 0, 40});  // so the first death is not the level's last
    t.Start();

    // The hits land on different zones but draw on the same mover: health goes from 3 to 2 to 1,
    // and the third hit kills.
    deer.body->death_enemy();
    deer.head->death_enemy();
    EXPECT_FLOAT_EQ(deer.mover->health, 1.0f);
    EXPECT_FALSE(deer.mover->isdead);
    t.StepSeconds(1.4f);  // a provoked animal charges after 1.25 s
    EXPECT_EQ(deer.mover->isAttacking, type == LT::SurvivalMode);

    deer.body->death_enemy();
    EXPECT_TRUE(deer.mover->isdead);
    EXPECT_TRUE(deer.body->isdead);
    // The zone that took the fatal hit marks itself dead and the other one does not, so whether
    // the animal lives has to be read from the mover.
    EXPECT_FALSE(deer.head->isdead);
  }
}

TEST(EnemyDeathHits, AHitOnADeadTargetChangesNothing) {
  TargetsRig t(LT::JungleMode);
  Animal& dino = t.AddAnimal("dino", 1.0f);
  game::AttackerMove* charge = t.MakeCharger(dino);
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.Start();
  dino.body->death_enemy();  // starts the charge
  t.StepSeconds(0.4f);
  dino.body->death_enemy();  // kills it
  ASSERT_TRUE(dino.mover->isdead);
  EXPECT_FALSE(charge->enabled());
  const int killed = t.rig.gm->EnemiesKilled;

  // The head's own counter is still at zero, so without a check for death this hit would start the
  // charge again. The 0.5 s wait outlasts the 0.3 s start delay.
  dino.head->death_enemy();  // a fresh zone: would be a "first hit"
  t.StepSeconds(0.5f);
  EXPECT_FALSE(charge->enabled());
  EXPECT_EQ(t.rig.gm->EnemiesKilled, killed);
  EXPECT_FLOAT_EQ(dino.mover->health, 0.0f);
}

// The two ways of counting hits on a charging dinosaur: by each zone for itself, or by one
// CounterIncrement object shared through the scene.
struct ChargeCase {
  const char* name;
  bool sceneCounter;
};

TEST(EnemyDeathCharge, FirstHitOnAZoneStartsTheChargeAndTheSecondKills) {
  for (const ChargeCase c : {ChargeCase{"per zone", false}, ChargeCase{"scene counter", true}}) {
    SCOPED_TRACE(c.name);
    TargetsRig t(LT::JungleMode);
    Animal& dino = t.AddAnimal("dino", 1.0f);
    game::AttackerMove* charge = t.MakeCharger(dino);
    SceneObject* point = t.rig.Make("attackPoint", dino.root);
    auto* contact = point->AddComponent<platform::SphereCollider>();
    contact->isTrigger = true;
    dino.head->Point1 = contact;
    t.AddAnimal("other", 1.0f, {10, 0, 40});
    if (c.sceneCounter) t.rig.Make("counter")->AddComponent<game::CounterIncrement>();
    t.Start();
    EXPECT_FALSE(contact->enabled());  // switched off until the charge

    dino.head->death_enemy();
    EXPECT_FLOAT_EQ(dino.mover->health, 1.0f);  // the first hit takes nothing
    EXPECT_FALSE(dino.mover->enabled());
    // The samples at 0.25 and 0.35 s lie on either side of the 0.3 s delay. The attack collider
    // must come on together with the charge.
    t.StepSeconds(0.25f);
    EXPECT_FALSE(charge->enabled());  // 0.3 s after the hit
    t.StepSeconds(0.1f);
    EXPECT_TRUE(charge->enabled());
    EXPECT_TRUE(contact->enabled());

    if (!c.sceneCounter) {
      // A zone that has not been hit yet counts its own first hit.
      dino.body->death_enemy();
      // The head has been hit once already, but that does not count for the body: its counter goes
      // from 0 to 1 and no health is lost. The next head hit is that zone's second and kills.
      EXPECT_FLOAT_EQ(dino.mover->health, 1.0f);
      EXPECT_EQ(dino.body->counter, 1);
      dino.head->death_enemy();  // the head's second
      EXPECT_TRUE(dino.head->featureUpdate);
      EXPECT_TRUE(dino.mover->isdead);
    } else {
      // The second hit anywhere makes the zone it lands on vulnerable; later hits hurt only there.
      dino.body->death_enemy();
      EXPECT_TRUE(dino.body->featureUpdate);
      EXPECT_FALSE(dino.head->featureUpdate);
      EXPECT_FLOAT_EQ(dino.mover->health, 0.0f);
      EXPECT_TRUE(dino.mover->isdead);
    }
    EXPECT_FALSE(charge->enabled());  // the dead dinosaur's charge is over
  }
}

TEST(EnemyDeathCharge, WithASceneCounterLaterHitsHurtOnlyVulnerableZones) {
  TargetsRig t(LT::JungleMode);
  Animal& dino = t.AddAnimal("dino", 2.0f);
  t.MakeCharger(dino);
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  auto* counter = t.rig.Make("counter")->AddComponent<game::CounterIncrement>();
  t.Start();
  dino.head->death_enemy();  // 1: the charge
  dino.body->death_enemy();  // 2: the body is vulnerable and takes a point
  EXPECT_FLOAT_EQ(dino.mover->health, 1.0f);
  dino.head->death_enemy();  // 3: the head never became vulnerable
  EXPECT_FLOAT_EQ(dino.mover->health, 1.0f);
  dino.body->death_enemy();  // 4
  EXPECT_TRUE(dino.mover->isdead);
  // The shared counter includes hits that took no health: of the four, the first started the
  // charge and the third landed on a zone that was not vulnerable.
  EXPECT_EQ(counter->counter, 4);
}

TEST(EnemyDeathCharge, SurvivalModeTakesAPointFromTheFirstHitWithoutStartingTheCharge) {
  TargetsRig t(LT::SurvivalMode);
  Animal& dino = t.AddAnimal("dino", 2.0f);
  game::AttackerMove* charge = t.MakeCharger(dino);
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.Start();
  dino.head->death_enemy();
  EXPECT_FLOAT_EQ(dino.mover->health, 1.0f);
  EXPECT_TRUE(dino.mover->enabled());
  t.StepSeconds(0.5f);
  EXPECT_FALSE(charge->enabled());
  // The zone's counter stays at 0 because survival mode passes by the first-hit rule altogether;
  // the hit costs a point at once, 2 to 1.
  EXPECT_EQ(dino.head->counter, 0);
}

// ---------------------------------------------------------------------------------------------------
// What a kill reports

TEST(EnemyDeathKill, AProtectedAnimalFailsTheLevelAfterTwoSecondsAndDoesNotCount) {
  TargetsRig t(LT::JungleMode);
  Animal& cow = t.AddAnimal("cow", 1.0f);
  cow.body->failedcall = true;
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  SceneObject* message = t.rig.Make("headshottext", t.rig.hudObject, false);
  // Build with separate steps takes the place of Start here, so that the message text is assigned
  // before the first step runs.
  t.rig.Build(2, 0)->headshottext = message->AddComponent<platform::Text>();
  t.Step(2);

  cow.body->death_enemy();
  EXPECT_EQ(t.rig.gm->EnemiesKilled, 0);
  EXPECT_TRUE(message->activeSelf());
  // Samples at 1.9 and 2.1 s enclose the 2 s delay, while the message already shows in the call
  // itself.
  t.StepSeconds(1.9f);
  EXPECT_FALSE(t.rig.hud->LevelFailedP->activeSelf());
  t.StepSeconds(0.2f);
  EXPECT_TRUE(t.rig.hud->LevelFailedP->activeSelf());
}

TEST(EnemyDeathKill, TheLastCountedKillShowsTheFullCountWinsAfterSixSecondsAndKeepsTheBody) {
  TargetsRig t(LT::JungleMode);
  Animal& first = t.AddAnimal("first", 1.0f);
  Animal& second = t.AddAnimal("second", 1.0f, {10, 0, 40});
  Animal& third = t.AddAnimal("third", 1.0f, {-10, 0, 40});
  game::GameManager* gm = t.Start();
  ASSERT_EQ(gm->EnemiesLeft, 3);
  platform::Ref<SceneObject> firstBody = first.root, lastBody = third.root;

  first.body->death_enemy();
  EXPECT_EQ(t.rig.killText->text, "1 / 3");
  t.StepSeconds(3.1f);
  EXPECT_FALSE(firstBody);  // more remained: gone after 3 s
  second.body->death_enemy();
  third.head->death_enemy();
  EXPECT_EQ(t.rig.killText->text, "3 / 3");
  EXPECT_FALSE(t.rig.gun->Active);  // the win sequence has begun
  t.StepSeconds(5.9f);
  EXPECT_TRUE(t.rig.hud->gameui);
  t.StepSeconds(0.2f);
  EXPECT_FALSE(t.rig.hud->gameui);  // the victory shows 6 s after the kill
  // Counted from the last kill this is 5.9 + 0.2 + 8.5 = 14.6 s, and the next step makes it 15.1,
  // so the two checks enclose the body's 15 s.
  t.StepSeconds(8.5f);
  EXPECT_TRUE(lastBody);
  t.StepSeconds(0.5f);
  EXPECT_FALSE(lastBody);  // the last body stays 15 s
}

// What a player sees of a hit at once: the marker round the crosshair on every hit of a living target
// (gone again after a moment of real time), and the kill counter jumping as it ticks up.
TEST(EnemyDeathKill, EveryHitFlashesTheHitMarkerAndAKillMakesTheCounterJump) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 2.0f);
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.rig.hud->hitMarker = t.rig.Make("hitMarker", t.rig.hudObject, false);
  t.Start();
  SceneObject* marker = t.rig.hud->hitMarker.Get();

  deer.body->death_enemy();  // wounded, not dead
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(t.rig.killText->text.find("1 /"), std::string::npos);
  t.StepSeconds(0.5f);
  EXPECT_FALSE(marker->activeSelf());

  deer.head->death_enemy();  // the kill
  EXPECT_TRUE(marker->activeSelf());
  // The text is caught near the start of its jump, above 1.05 times its size. At 0.7 s it has to
  // be back at exactly 1, so that repeated kills do not let it grow.
  t.StepSeconds(0.1f);
  EXPECT_GT(t.rig.killText->transform().localScale().x, 1.05f) << "the counter jumps";
  t.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(t.rig.killText->transform().localScale().x, 1.0f);
  EXPECT_FALSE(marker->activeSelf());

  deer.head->death_enemy();  // a dead target shows nothing
  EXPECT_FALSE(marker->activeSelf());
}

TEST(EnemyDeathKill, KillsPastTheTargetDoNotWinTheLevelAgain) {
  TargetsRig t(LT::JungleMode);
  Animal& a = t.AddAnimal("a", 1.0f);
  Animal& b = t.AddAnimal("b", 1.0f, {10, 0, 40});
  game::GameManager* gm = t.Start();
  // Overwritten after Start, which had counted both animals. The first kill reaches the target of
  // 1 and begins the win sequence; the second makes 2 and must not begin another. If it did,
  // LevelCompleted would be reported twice by the end of the 8.2 s.
  gm->EnemiesLeft = 1;  // as a level whose target is below its herd
  a.body->death_enemy();
  b.body->death_enemy();
  EXPECT_EQ(gm->EnemiesKilled, 2);
  t.StepSeconds(6.2f);
  EXPECT_EQ(t.rig.EventsNamed(gm->LevelEventName("LevelCompleted")), 0);  // still waiting on the one sequence
  t.StepSeconds(2.0f);
  EXPECT_EQ(t.rig.EventsNamed(gm->LevelEventName("LevelCompleted")), 1);
}

// One row gives where the shot lands and whether the scope is up, then the four expected signals.
// The scope matters for noScopeHint: a body kill shows it without the scope and drops it with the
// scope, while achievement and voice stay the same.
struct KillCase {
  const char* name;
  bool head;
  bool scope;
  // expected
  bool headHint, noScopeHint, achievement, voice;
};

TEST(EnemyDeathKill, HeadShotsAndBodyKillsShowTheirOwnHints) {
  const KillCase cases[] = {
      {"head shot", true, false, true, false, false, false},
      {"body, no scope", false, false, false, true, true, true},
      {"body, scoped", false, true, false, false, true, true},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TargetsRig t(LT::JungleMode);
    Animal& deer = t.AddAnimal("deer", 1.0f);
    t.AddAnimal("other", 1.0f, {10, 0, 40});
    game::GameManager* gm = t.Start();
    t.rig.hud->scopeActive = c.scope;
    (c.head ? deer.head : deer.body)->death_enemy();
    t.StepSeconds(1.1f);  // the voice line opens with the radio click after 1 s
    EXPECT_EQ(t.rig.hud->headHitHint->activeSelf(), c.headHint);
    EXPECT_EQ(gm->totalHeadShot, c.head ? 1 : 0);
    EXPECT_EQ(t.rig.hud->noScopeHint->activeSelf(), c.noScopeHint);
    EXPECT_EQ(t.rig.hud->achievmentHitText->gameObject().activeSelf(), c.achievement);
    EXPECT_EQ(t.Played("walkie"), c.voice);
    EXPECT_TRUE(t.Played("deer_cry"));
  }
}

TEST(EnemyDeathKill, OnABossLevelEveryZoneOfAPterosaurIsAHeadShotThatCounts) {
  for (LT type : {LT::BossFightMode, LT::JungleMode}) {
    SCOPED_TRACE(static_cast<int>(type));
    TargetsRig t(type);
    Animal& ptero = t.AddAnimal("ptero", 1.0f);
    ptero.root->SetName("PteroAnims_1");
    // Both flags are set to the opposite of what a boss needs. After Start they are reversed on
    // the boss level and untouched in jungle mode, which shows that the level type decides.
    ptero.body->scoreadd = false;
    ptero.body->failedcall = true;
    t.AddAnimal("other", 1.0f, {10, 0, 40});
    t.Start();
    const bool boss = type == LT::BossFightMode;
    EXPECT_EQ(ptero.body->headshot, boss);
    EXPECT_EQ(ptero.body->scoreadd, boss);
    EXPECT_EQ(ptero.body->failedcall, !boss);  // the boss is never a protected animal
    EXPECT_TRUE(ptero.head->headshot);         // by its name
  }
}

TEST(EnemyDeathSetUp, ZoneNamesDecideHeadShotsAndListedSpeciesCarryTheHeadColliderOnTheHeadBone) {
  TargetsRig t(LT::JungleMode);
  Animal& raptor = t.AddAnimal("raptor", 1.0f);
  raptor.root->SetName("DeinonychusRig");
  // The head bone hangs below a neck bone, so the search has to go deeper than the root's direct
  // children.
  SceneObject* neckBone = t.rig.Make("neck", raptor.root);
  SceneObject* headBone = t.rig.Make("head", neckBone);
  headBone->transform().SetLocalPosition({0, 1.5f, 1.0f});
  EnemyDeath* neck = t.AddZone(raptor, "Neckzone", {0, 1.2f, 0.6f});
  EnemyDeath* lower = t.AddZone(raptor, "headless", {0, 0.5f, 0});
  Animal& deer = t.AddAnimal("deer", 1.0f, {10, 0, 40});
  t.rig.Make("head", deer.root);
  t.Start();

  EXPECT_TRUE(neck->headshot);
  EXPECT_TRUE(lower->headshot);  // "head" inside the name
  EXPECT_FALSE(raptor.body->headshot);
  EXPECT_EQ(raptor.head->transform().parent(), &headBone->transform());
  // The zone lies at (0, 1.6, 0.8) from the root and the bone at (0, 1.5, 1.0). Changing the
  // parent must keep the world position; keeping the local offset instead would move the zone to
  // (0, 3.1, 1.8).
  EXPECT_NEAR((raptor.head->transform().position() - (raptor.root->transform().position() + Vec3{0, 1.6f, 0.8f})).Length(),
              0.0f, 1e-4f);  // it keeps its place
  EXPECT_EQ(deer.head->transform().parent(), &deer.root->transform());  // not a listed species
}

// ---------------------------------------------------------------------------------------------------
// Death styles and the body

TEST(EnemyDeathBody, ARagdollGoesLimpTheNextFrameAndTheBodyLeavesTheRays) {
  TargetsRig t(LT::JungleMode);
  Animal& boar = t.AddAnimal("boar", 1.0f);
  boar.body->deathType = EnemyDeath::AnimalType::RagDoll;
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.Start();

  boar.body->death_enemy();
  // The work is spread over time: tag and layer change within the call, the animation stops a
  // frame later, and Hit_Normal goes after about a second. The head is checked too, since the
  // whole body changes layer and not just the zone that was hit.
  EXPECT_TRUE(boar.clips->enabled());
  EXPECT_EQ(boar.body->gameObject().tag(), "IgnoreTagThis");
  EXPECT_EQ(boar.head->gameObject().layer(), game::kDeadBodyLayer);
  t.Step(2);
  EXPECT_FALSE(boar.clips->enabled());
  EXPECT_NE(boar.body->gameObject().GetComponent<game::Hit_Normal>(), nullptr);
  t.StepSeconds(1.1f);
  EXPECT_EQ(boar.body->gameObject().GetComponent<game::Hit_Normal>(), nullptr);  // no longer a target zone
  EXPECT_EQ(boar.head->gameObject().GetComponent<game::Hit_Normal>(), nullptr);
}

TEST(EnemyDeathBody, AnAnimationDeathWithABodyFallsAndSwapsInTheRagdollModel) {
  TargetsRig t(LT::JungleMode);
  Animal& bear = t.AddAnimal("bear", 1.0f);
  bear.body->addRigidBody = true;
  bear.mover->mesh = t.rig.Make("model", bear.root);
  bear.mover->ragdoll = t.rig.Make("limp", bear.root, false);
  auto* idle = bear.root->AddComponent<game::PlayAnimationScript>();
  Animal& mate = t.AddAnimal("mate", 1.0f, {10, 0, 40});
  auto* mateIdle = mate.root->AddComponent<game::PlayAnimationScript>();
  idle->alertPartners = {{mateIdle, "walk"}};
  t.Start();

  // No step follows, so the clip, the rigidbody, the swap of models and the partner's reaction
  // must all happen inside this call.
  bear.body->death_enemy();
  EXPECT_EQ(bear.clips->currentClipName(), "death");
  EXPECT_NE(bear.root->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_FALSE(bear.mover->mesh->activeSelf());
  EXPECT_TRUE(bear.mover->ragdoll->activeSelf());
  EXPECT_TRUE(idle->isDeath);
  EXPECT_EQ(mate.clips->currentClipName(), "walk");  // the herd reacts
}

TEST(EnemyDeathBody, AnAnimalWithASpawnerIsReplacedAtOnce) {
  TargetsRig t(LT::JungleMode);
  Animal& deer = t.AddAnimal("deer", 1.0f);
  SceneObject* models = t.rig.Make("models", nullptr, false);
  // The template sits under an inactive parent, so it takes no part in the level itself. The copy
  // must come out active all the same.
  SceneObject* model = t.rig.Make("deerModel", models);
  auto* modelMover = model->AddComponent<carmove>();
  modelMover->health = 2.0f;
  auto* spawner = t.rig.Make("spawner")->AddComponent<game::AnimalSpawner>();
  spawner->animals = {model};
  SceneObject* spawnPoint = t.rig.Make("spawnPoint");
  spawnPoint->transform().SetPosition({20, 0, 60});
  deer.mover->spawner = spawner;
  deer.mover->spawnPoint = spawnPoint;
  deer.mover->Waypoints = {t.rig.Make("wa"), t.rig.Make("wb")};
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  game::GameManager* gm = t.Start();

  deer.body->death_enemy();
  carmove* replacement = nullptr;
  // Health 2 singles out the spawned copy, as the placed animals have 1. The template has 2 as
  // well, but it is inactive and stands elsewhere, so the checks on activity and position below
  // would expose a mix-up.
  for (carmove* m : t.rig.game.scenes().FindObjectsOfType<carmove>())
    if (m->health == 2.0f) replacement = m;
  ASSERT_NE(replacement, nullptr);
  EXPECT_TRUE(replacement->isActiveAndEnabled());
  EXPECT_EQ(replacement->Waypoints.size(), 2u);
  EXPECT_EQ(replacement->spawner.Get(), spawner);
  EXPECT_NEAR((replacement->transform().position() - Vec3{20, 0, 60}).Length(), 0.0f, 1e-4f);
  EXPECT_NEAR(replacement->transform().localScale().x, 1.3f, 1e-5f);  // a spawned animal is larger
  // The replacement does not raise the target: it stays at the two animals counted at the start.
  EXPECT_EQ(gm->EnemiesLeft, 2);
}

// ---------------------------------------------------------------------------------------------------
// Contacts

// Moves a small trigger through a zone and back out, one physics step at a time.
void PassThrough(TargetsRig& t, SceneObject* thing, const Vec3& zoneAt) {
  // Three units away is outside the zone. Leaving matters as much as entering, because a probe
  // that stayed inside would give no new entry on the next pass.
  thing->transform().SetPosition(zoneAt + Vec3{0, 0, -3});
  t.Step(3);
  thing->transform().SetPosition(zoneAt);
  t.Step(3);
  thing->transform().SetPosition(zoneAt + Vec3{0, 0, -3});
  t.Step(3);
}

SceneObject* Probe(TargetsRig& t, const std::string& name, const std::string& tag = "Untagged") {
  SceneObject* o = t.rig.Make(name);
  o->SetTag(tag);
  auto* shape = o->AddComponent<platform::SphereCollider>();
  shape->isTrigger = true;
  shape->radius = 0.2f;
  // Parked far below the level so that it touches nothing until a test moves it.
  o->transform().SetPosition({0, -50, 0});
  return o;
}

TEST(EnemyDeathContacts, BitesOfOneZoneAlternateBetweenReportingAndRearming) {
  TargetsRig t(LT::JungleMode);
  Animal& raptor = t.AddAnimal("raptor", 1.0f);
  SceneObject* model = t.rig.Make("raptorModel", raptor.root);
  model->SetTag("AttackZide");
  model->AddComponent<game::AnimationEventCaller>();
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.Start();
  t.StepSeconds(0.6f);  // the level controller links the attacker after 0.5 s
  ASSERT_NE(t.rig.gm->animEventCaller.Get(), nullptr);
  SceneObject* checker = Probe(t, "PlayerHitChecker");
  const Vec3 head = raptor.head->transform().position();

  PassThrough(t, checker, head);
  EXPECT_EQ(t.rig.gm->animEventCaller->hitCount, 1);
  PassThrough(t, checker, head);
  // The zone flips calledOnce with each entry: the first bite sets it and counts, the second
  // clears it, and the third counts again. Three passes therefore make two bites.
  EXPECT_EQ(t.rig.gm->animEventCaller->hitCount, 1);  // only re-arms
  EXPECT_FALSE(raptor.head->calledOnce);
  PassThrough(t, checker, head);
  EXPECT_EQ(t.rig.gm->animEventCaller->hitCount, 2);  // the second bite: the player dies
  PassThrough(t, checker, raptor.body->transform().position());
  EXPECT_EQ(t.rig.gm->animEventCaller->hitCount, 2);  // the body is no bite zone
}

TEST(EnemyDeathContacts, AUsableObjectHurtsOnceProvokesAndSticksInTheKill) {
  TargetsRig t(LT::JungleMode);
  Animal& boar = t.AddAnimal("boar", 2.0f);
  t.AddAnimal("other", 1.0f, {10, 0, 40});
  t.Start();
  boar.body->GetComponent<game::Hit_Normal>()->DecayFX = platform::Prefab{"animal_wound"};
  SceneObject* spear = Probe(t, "spear", "Usable");
  PassThrough(t, spear, boar.body->transform().position());
  EXPECT_FLOAT_EQ(boar.mover->health, 1.0f);
  EXPECT_NE(t.rig.game.scenes().Find("animal_wound"), nullptr);  // the wound where it struck
  EXPECT_EQ(spear->tag(), "Untagged");
  PassThrough(t, spear, boar.body->transform().position());
  EXPECT_FLOAT_EQ(boar.mover->health, 1.0f);  // it counted once
  // The level is in jungle mode, where a wound from a direct death_enemy call does not provoke.
  // The thrown object does so by itself, and 1.3 s outlasts the 1.25 s alert.
  t.StepSeconds(1.3f);
  EXPECT_TRUE(boar.mover->isAttacking);  // provoked

  // A fresh object is needed, since the first one lost its Usable tag with its hit.
  SceneObject* second = Probe(t, "spear2", "Usable");
  second->transform().SetPosition(boar.body->transform().position() + Vec3{0, 0, -3});
  t.Step(3);
  // The boar is charging by now, so its position is read again right before the move. The object
  // stays inside instead of passing through, and the kill makes it a child of the zone it struck.
  second->transform().SetPosition(boar.body->transform().position());
  t.Step(3);
  EXPECT_TRUE(boar.mover->isdead);
  EXPECT_EQ(second->transform().parent(), &boar.body->transform());
}

}  // namespace
