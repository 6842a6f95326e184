// The animal templates: what each is made of, and the charging raptor's whole attack played out.
#include <gtest/gtest.h>

#include "game/targets/animation_event_caller.h"
#include "game/targets/dino_triggers.h"
#include "game/targets/world_health_bar.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content_library.h"
#include "platform/ui/slider.h"
#include "tests/game/targets/targets_rig.h"

namespace {
using namespace targets_test;

// Parents the copy under the level's levelToOpen object, so call it before Start(), which opens
// the level and starts the animals in it. A failed Instantiate comes back as null and skips the
// positioning. Only the template loop asserts on that; the other tests use the result directly.
SceneObject* Place(TargetsRig& t, const std::string& templ, Vec3 at) {
  SceneObject* o = t.rig.game.engine().content().Instantiate(platform::Prefab{templ}, &t.level.levelToOpen->transform());
  if (o) o->transform().SetPosition(at);
  return o;
}

std::vector<EnemyDeath*> Zones(SceneObject& o) { return o.GetComponentsInChildren<EnemyDeath>(true); }

// Returns the first zone with that name in child order, or null. Callers call the result without a
// check, so the names they pass must match the collider objects of the templates.
EnemyDeath* ZoneNamed(SceneObject& o, const std::string& n) {
  for (EnemyDeath* z : Zones(o))
    if (z->name() == n) return z;
  return nullptr;
}

struct TemplateCase {
  const char* name;
  const char* cry;
  float health;
};

TEST(AnimalTemplates, EachIsATargetWithHitZonesAHealthBarAndADeathCry) {
  const TemplateCase cases[] = {{"animal_deer", "deer_cry", 1},
                                {"animal_boar", "boar_grunt", 2},
                                {"animal_bear", "bear_roar", 3},
                                {"dino_raptor", "dino_roar", 1},
                                {"ptero_boss", "ptero_screech", 3}};
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps the kills, health bars and animals of one template out of the
    // next.
    TargetsRig t(LT::JungleMode);
    SceneObject* o = Place(t, c.name, {0, 0, 40});
    ASSERT_NE(o, nullptr);
    t.Start();
    carmove* mover = o->GetComponentInChildren<carmove>();
    ASSERT_NE(mover, nullptr);
    // The mover sits on a child object, so the tag is looked for on its parent, the container.
    EXPECT_TRUE(mover->gameObject().transform().parent()->gameObject().CompareTag("Animals"));
    EXPECT_FLOAT_EQ(mover->health, c.health);
    ASSERT_NE(mover->healthBar.Get(), nullptr);
    EXPECT_FLOAT_EQ(mover->healthBar->maxValue, c.health);
    EXPECT_NE(mover->AimHealthBar(), nullptr);
    EXPECT_NE(mover->healthBar->gameObject().GetComponent<game::WorldHealthBar>(), nullptr);
    auto* cry = mover->gameObject().GetComponent<platform::AudioSource>();
    ASSERT_NE(cry, nullptr);
    EXPECT_EQ(cry->clip().name, c.cry);
    EXPECT_NE(t.rig.game.engine().audio().FindClip(c.cry), nullptr);

    const std::vector<EnemyDeath*> zones = Zones(*o);
    ASSERT_GE(zones.size(), 2u);
    bool head = false, body = false;
    // The two flags gather over the whole loop: one zone with headshot set and one without are
    // enough, in whatever order the zones come.
    for (EnemyDeath* z : zones) {
      EXPECT_EQ(z->tag(), "Animal") << z->name();
      EXPECT_NE(z->GetComponent<platform::Collider>(), nullptr) << z->name();
      EXPECT_EQ(z->Mover(), mover) << z->name();
      EXPECT_TRUE(z->scoreadd);
      head = head || z->headshot;
      body = body || !z->headshot;
    }
    EXPECT_TRUE(head);
    EXPECT_TRUE(body);
    // Built from primitives: a body and a head the player can tell apart.
    EXPECT_NE(mover->gameObject().transform().FindDeep("head"), nullptr);
    EXPECT_GE(mover->gameObject().GetComponentsInChildren<platform::MeshRenderer>().size(), 6u);
  }
}

TEST(AnimalTemplates, TheDeerWalksItsLoopAndTheBearGoesDownWithAFallingBody) {
  TargetsRig t(LT::JungleMode);
  SceneObject* deer = Place(t, "animal_deer", {0, 0, 40});
  SceneObject* bear = Place(t, "animal_bear", {10, 0, 40});
  // The boar is never hit. It is there so that the level holds three animals, which the kill text
  // "1 / 3" at the end counts.
  Place(t, "animal_boar", {-10, 0, 40});
  t.Start();
  carmove* walker = deer->GetComponentInChildren<carmove>();
  EXPECT_EQ(walker->Waypoints.size(), 3u);
  // The index is sampled at one moment, so 12 seconds has to be long enough to reach the first
  // waypoint and must not end with the loop back at 0. Mind this when changing the deer's speed or
  // path.
  t.StepSeconds(12.0f);
  EXPECT_NE(walker->currentWaypoint, 0);

  EnemyDeath* bearBody = ZoneNamed(*bear, "Bodycollider");
  // The bear has 3 health in the case table above, so three hits on a body zone use it up.
  for (int i = 0; i < 3; ++i) bearBody->death_enemy();
  carmove* bearMover = bear->GetComponentInChildren<carmove>();
  EXPECT_TRUE(bearMover->isdead);
  EXPECT_NE(bearMover->gameObject().GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_EQ(t.rig.killText->text, "1 / 3");
}

TEST(AnimalTemplates, OnABossLevelThePterosaurCountsHeadShotsAndDropsWhenKilled) {
  TargetsRig t(LT::BossFightMode);
  SceneObject* ptero = Place(t, "ptero_boss", {0, 0, 50});
  game::GameManager* gm = t.Start();
  ASSERT_EQ(gm->EnemiesLeft, 1);
  // On a JungleMode level this same template must have at least one zone without headshot. Here
  // all of them must have it, so the flag depends on the level type and can be checked only after
  // Start().
  for (EnemyDeath* z : Zones(*ptero)) EXPECT_TRUE(z->headshot) << z->name();
  carmove* mover = ptero->GetComponentInChildren<carmove>();
  const float flying = mover->transform().position().y;
  EXPECT_GT(flying, 10.0f);
  t.StepSeconds(3.0f);
  EXPECT_NEAR(mover->transform().position().y, flying, 1e-4f);  // it keeps its height while circling

  EnemyDeath* wing = ZoneNamed(*ptero, "WingLcollider");
  for (int i = 0; i < 3; ++i) wing->death_enemy();
  EXPECT_TRUE(mover->isdead);
  // Three hits on a head-shot zone still give a count of 1: the count goes up with the kill, not
  // with each hit.
  EXPECT_EQ(gm->totalHeadShot, 1);
  EXPECT_EQ(t.rig.killText->text, "1 / 1");
  t.StepSeconds(3.0f);
  EXPECT_LT(mover->transform().position().y, 2.0f);  // it fell
}

// The raptor arena on its own level: the player at its vantage point.
struct Arena {
  // The order matters. The raptor has to exist before its vantage point can become the player's
  // position, that position has to be set before Start() opens the level, and the bite counter is
  // linked only some time after that.
  explicit Arena(TargetsRig& t) {
    root = Place(t, "dino_raptor", {0, 0, 0});
    t.rig.levels->freeRoamLevels[0].playerPos = &root->transform().Find("vantage")->gameObject();
    gm = t.Start();
    t.StepSeconds(0.6f);  // the level controller links the raptor's bite counter
    raptor = root->transform().FindDeep("Deinonychus")->gameObject().GetComponent<carmove>();
    bites = raptor->GetComponent<game::AnimationEventCaller>();
    head = ZoneNamed(*root, "Headcollider");
  }
  SceneObject* root = nullptr;
  game::GameManager* gm = nullptr;
  carmove* raptor = nullptr;
  game::AnimationEventCaller* bites = nullptr;
  EnemyDeath* head = nullptr;
};

TEST(RaptorArena, ShotOnceItChargesBitesOnceRecoilsFreezesAndKillsWithItsSecondLeap) {
  TargetsRig t(LT::BossFightMode);
  Arena a(t);
  ASSERT_EQ(a.gm->animEventCaller.Get(), a.bites);
  ASSERT_EQ(a.gm->EnemiesLeft, 1);
  // The player is placed at the vantage point and the raptor's root was placed at the origin, so a
  // distance of zero means the vantage point lies at the root of the template.
  EXPECT_NEAR((t.rig.player->transform().position() - a.root->transform().position()).Length(), 0.0f, 1e-4f);
  EXPECT_EQ(a.head->transform().parent()->gameObject().name(), "head");  // rides on its head bone
  auto* charge = a.raptor->GetComponent<game::AttackerMove>();
  auto* area = a.root->GetComponentInChildren<game::ZideInPlayerAreaChecker>();

  a.head->death_enemy();
  // The template has 1 health, and the first hit leaves it at 1: it provokes the raptor instead of
  // wounding it. The second hit kills, as the next test shows.
  EXPECT_FLOAT_EQ(a.raptor->health, 1.0f);
  t.StepSeconds(0.4f);
  ASSERT_TRUE(charge->enabled());

  // The first leap: one bite, which the player survives.
  int frames = 0;
  while (a.bites->hitCount == 0 && frames++ < 60 * 20) t.Step();
  // The loop above gives up after 1200 frames of 1/60 s, that is 20 seconds, so a charge that
  // never bites fails here instead of hanging the test.
  ASSERT_EQ(a.bites->hitCount, 1);
  EXPECT_FALSE(t.rig.hud->LevelFailedP->activeSelf());
  t.StepSeconds(0.5f);
  EXPECT_FALSE(charge->test);  // backing away
  EXPECT_EQ(a.bites->hitCount, 1);

  // Back behind the line it freezes while the area re-arms.
  frames = 0;
  while (charge->Speed > 0.0f && frames++ < 60 * 20) t.Step();
  // The loop ends either on a zero speed or on its frame limit; this tells the two apart.
  ASSERT_FLOAT_EQ(charge->Speed, 0.0f);
  // With its collider off, the area can't report the player while the raptor stands still.
  EXPECT_FALSE(area->GetComponent<platform::Collider>()->enabled());
  EXPECT_FALSE(a.gm->reverseAnimIsRunning);
  t.StepSeconds(3.1f);
  EXPECT_TRUE(area->GetComponent<platform::Collider>()->enabled());

  // It charges again; the second bite kills the player.
  frames = 0;
  while (a.bites->hitCount < 2 && frames++ < 60 * 20) t.Step();
  EXPECT_EQ(a.bites->hitCount, 2);
  // The failed panel is not expected in the frame of the bite, so the test gives it 1.2 s to
  // appear.
  t.StepSeconds(1.2f);
  EXPECT_TRUE(t.rig.hud->LevelFailedP->activeSelf());
}

TEST(RaptorArena, TwoShotsOnOneZoneKillItDuringTheCharge) {
  TargetsRig t(LT::BossFightMode);
  Arena a(t);
  a.head->death_enemy();
  // The first test finds the charge switched on 0.4 s after a hit, so after a full second the next
  // shot meets a raptor that is already charging.
  t.StepSeconds(1.0f);
  a.head->death_enemy();
  EXPECT_TRUE(a.raptor->isdead);
  // The kill has to switch the charge off, or the dead raptor would run on and bite.
  EXPECT_FALSE(a.raptor->GetComponent<game::AttackerMove>()->enabled());
  EXPECT_EQ(t.rig.killText->text, "1 / 1");
  // Ten seconds is long enough for a bite to show up, yet ends before the body is removed, so
  // a.bites still points to a live component.
  t.StepSeconds(10.0f);  // the body stays 15 s
  EXPECT_EQ(a.bites->hitCount, 0);
  EXPECT_FALSE(t.rig.hud->LevelFailedP->activeSelf());
}

}  // namespace
