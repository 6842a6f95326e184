// Trigger events: the enter / stay / exit sequence, who receives it, how pairs end, and when nothing is
// reported.
#include <set>

#include "platform/core/random.h"
#include "platform/physics/contact_tests.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

using namespace platform;
using physics_test::PhysicsFixture;
using physics_test::Recorder;
using Log = std::vector<std::string>;

class Triggers : public PhysicsFixture {
 protected:
  // A trigger volume at the origin and a hit zone (a body-less trigger moved by its Transform) off to the
  // side, each with a recorder.
  void SetUp() override {
    volume = Box("volume", {0, 0, 0}, {2, 2, 2}, true);
    volumeLog = volume->gameObject().AddComponent<Recorder>();
    zone = Sphere("zone", {10, 0, 0}, 0.5f, true);
    zoneLog = zone->gameObject().AddComponent<Recorder>();
    Frames(1);
  }
  void MoveZone(float x) { zone->transform().SetPosition({x, 0, 0}); }

  BoxCollider* volume = nullptr;
  SphereCollider* zone = nullptr;
  Recorder* volumeLog = nullptr;
  Recorder* zoneLog = nullptr;
};

TEST_F(Triggers, ReportEnterThenStayEachStepThenExitToBothSides) {
  MoveZone(0.5f);
  Frames(3);
  MoveZone(10);
  Frames(2);
  EXPECT_EQ(volumeLog->log, (Log{"enter:zone", "stay:zone", "stay:zone", "exit:zone"}));
  EXPECT_EQ(zoneLog->log, (Log{"enter:volume", "stay:volume", "stay:volume", "exit:volume"}));
}

TEST_F(Triggers, ReachTheBehavioursOfTheBodyAZoneBelongsTo) {
  SceneObject* bullet = Object("bullet", {-10, 0, 0});
  auto* body = bullet->AddComponent<Rigidbody>();
  body->useGravity = false;
  auto* bodyLog = bullet->AddComponent<Recorder>();
  SceneObject* tip = Object("tip", {-10, 0, 0});
  tip->transform().SetParent(&bullet->transform());
  tip->AddComponent<SphereCollider>()->radius = 0.2f;
  auto* tipLog = tip->AddComponent<Recorder>();
  body->velocity = {60, 0, 0};  // 1 unit per step
  Frames(10);
  EXPECT_EQ(bodyLog->Count("enter:volume"), 1);
  EXPECT_EQ(tipLog->Count("enter:volume"), 1);
  EXPECT_EQ(volumeLog->Count("enter:tip"), 1);
}

TEST_F(Triggers, EndEachOverlapWithExactlyOneExitWhenAColliderLeaves) {
  // Removal takes effect at the end of the frame, so that frame's step still reports the overlap.
  struct Case {
    const char* how;
    Log volumeSide;
    Log zoneSide;  // what the leaving zone's own recorder hears
  };
  const Case cases[] = {
      {"disable the collider", {"exit:zone"}, {"exit:volume"}},  // its object is still active and listening
      {"deactivate the object", {"exit:zone"}, {}},
      {"destroy the collider", {"stay:zone", "exit:zone"}, {"stay:volume", "exit:volume"}},
      {"destroy the object", {"stay:zone", "exit:zone"}, {}},  // last: the zone is gone afterwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    MoveZone(0.5f);
    zone->SetEnabled(true);
    zone->gameObject().SetActive(true);
    Frames(2);
    volumeLog->log.clear();
    zoneLog->log.clear();
    const std::string how = c.how;
    if (how == "disable the collider") zone->SetEnabled(false);
    if (how == "deactivate the object") zone->gameObject().SetActive(false);
    if (how == "destroy the object") host.scenes().Destroy(&zone->gameObject());
    if (how == "destroy the collider") host.scenes().Destroy(zone);
    Frames(3);
    EXPECT_EQ(volumeLog->log, c.volumeSide);
    if (how == "destroy the object") break;  // its recorder went with it
    EXPECT_EQ(zoneLog->log, c.zoneSide);
    if (how == "destroy the collider") {
      zone = zoneLog->gameObject().AddComponent<SphereCollider>();
      zone->radius = 0.5f;
      zone->isTrigger = true;
    }
    MoveZone(10);
    zone->SetEnabled(true);
    zone->gameObject().SetActive(true);
    Frames(1);
  }
}

TEST_F(Triggers, DeliverNothingWhileTheGameIsPaused) {
  host.clock().SetTimeScale(0.0f);
  MoveZone(0.5f);
  Frames(10);
  MoveZone(10);
  Frames(10);
  MoveZone(0.5f);
  Frames(5);
  EXPECT_TRUE(volumeLog->log.empty());
  host.clock().SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(volumeLog->log, (Log{"enter:zone"}));
  // Disabled while paused: the exit waits for the game to run again.
  host.clock().SetTimeScale(0.0f);
  zone->SetEnabled(false);
  Frames(5);
  EXPECT_EQ(volumeLog->log, (Log{"enter:zone"}));
  host.clock().SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(volumeLog->log, (Log{"enter:zone", "exit:zone"}));
}

TEST_F(Triggers, NeedOneMovingSideAndSkipCollidersOfTheSameObjectOrBody) {
  // Level dressing that never moves does not report its own overlaps...
  Box("bush", {0, 0, 0.5f}, {1, 1, 1})->gameObject().AddComponent<Recorder>();
  // ...nor do two colliders of one object, or of one body, however they move.
  SceneObject* rig = Object("rig", {0, 0, 0});
  rig->AddComponent<Rigidbody>()->isKinematic = true;
  auto* rigLog = rig->AddComponent<Recorder>();
  rig->AddComponent<SphereCollider>()->isTrigger = true;
  SceneObject* checker = Object("checker", {0, 0, 0});
  checker->transform().SetParent(&rig->transform());
  checker->AddComponent<SphereCollider>()->isTrigger = true;
  zone->gameObject().AddComponent<BoxCollider>()->isTrigger = true;  // a second zone collider, at x = 10
  Frames(2);
  rig->transform().SetPosition({0.2f, 0, 0});
  MoveZone(10.1f);
  Frames(2);
  // The rig is a body, so it reports the volume and the bush; nobody reports a sibling collider.
  EXPECT_EQ(volumeLog->Count("enter:bush"), 0);
  EXPECT_EQ(rigLog->Count("enter:rig") + rigLog->Count("enter:checker"), 0);
  EXPECT_EQ(rigLog->Count("enter:volume"), 2);  // one per rig collider
  EXPECT_EQ(zoneLog->Count("enter:zone"), 0);
}

TEST_F(Triggers, CatchAFastBodyBetweenTwoSteps) {
  // A bullet at 1000 units/s covers 16 units per step; the zone is 0.2 units thick.
  Box("thin", {20, 0, 0}, {0.2f, 2, 2}, true);
  SceneObject* bullet = Object("bullet", {0, 0, 0});
  auto* body = bullet->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {1000, 0, 0};
  auto* c = bullet->AddComponent<SphereCollider>();
  c->radius = 0.05f;
  c->isTrigger = true;
  auto* log = bullet->AddComponent<Recorder>();
  Frames(4);
  EXPECT_EQ(log->Count("enter:thin"), 1);
  EXPECT_EQ(log->Count("exit:thin"), 1);
}

TEST_F(Triggers, ReportTheGroundToAFallingTrigger) {
  Ground(0.0f);
  SceneObject* bullet = Object("bullet", {0, 3, 30});
  bullet->AddComponent<Rigidbody>();
  bullet->AddComponent<SphereCollider>()->isTrigger = true;
  auto* log = bullet->AddComponent<Recorder>();
  Frames(60);
  EXPECT_EQ(log->Count("enter:ground"), 1);
}

TEST(TriggerPairs, AreExactlyTheOverlapsWithAMovingSideWhetherFewOrManyMove) {
  // Few moving zones among much scenery, and a herd of them among little: the broad phase searches
  // differently in the two cases; both must report exactly what testing every pair reports.
  struct Case {
    int moving, still;
  };
  for (const Case c : {Case{20, 400}, Case{150, 40}}) {
    SCOPED_TRACE(c.moving);
    RegisterPhysicsComponents();
    testing_support::TestHost host;
    host.clock().SetFixedDeltaTime(physics_test::kStep);
    Random rng(static_cast<uint64_t>(c.moving));
    std::vector<Collider*> all;
    std::vector<Recorder*> logs;
    auto add = [&](Collider* col) {
      all.push_back(col);
      logs.push_back(col->gameObject().AddComponent<Recorder>());
    };
    for (int i = 0; i < c.still; ++i) {
      SceneObject* o = host.Create(physics_test::Numbered("still", i));
      o->transform().SetPosition({rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)});
      auto* b = o->AddComponent<BoxCollider>();
      b->size = {rng.Range(0.5f, 3.0f), 1, rng.Range(0.5f, 3.0f)};
      b->isTrigger = i % 2 == 0;
      add(b);
    }
    std::vector<SceneObject*> zones;
    for (int i = 0; i < c.moving; ++i) {
      SceneObject* o = host.Create(physics_test::Numbered("zone", i));
      auto* s = o->AddComponent<SphereCollider>();
      s->radius = rng.Range(0.3f, 1.5f);
      s->isTrigger = i % 3 != 0;
      add(s);
      zones.push_back(o);
    }
    host.Step(1, physics_test::kStep);
    // The zones crowd the middle so that some of them overlap each other too.
    for (SceneObject* z : zones) z->transform().SetPosition({rng.Range(-8.0f, 8.0f), 0, rng.Range(-8.0f, 8.0f)});
    for (Recorder* r : logs) r->log.clear();
    host.Step(1, physics_test::kStep);

    std::set<std::pair<std::string, std::string>> reported, expected;
    for (Recorder* r : logs)
      for (const std::string& e : r->log) {
        ASSERT_EQ(e.rfind("enter:", 0), 0u) << e;
        std::string a = r->name(), b = e.substr(6);
        reported.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
      }
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        const bool moving = all[i]->name().rfind("zone", 0) == 0 || all[j]->name().rfind("zone", 0) == 0;
        const bool trigger = all[i]->isTrigger || all[j]->isTrigger;
        if (moving && trigger && shapes::Overlaps(all[i]->WorldShape(), all[j]->WorldShape())) {
          std::string a = all[i]->name(), b = all[j]->name();
          expected.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
      }
    EXPECT_GE(expected.size(), 5u);  // the case does test something
    EXPECT_EQ(reported, expected);
  }
}

}  // namespace
