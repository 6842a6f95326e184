// Trigger events: the enter / stay / exit sequence, who receives it, how pairs end, and when nothing is
// reported.
#include <algorithm>
#include <set>

#include "platform/core/random.h"
#include "platform/physics/contact_tests.h"
#include "platform/physics/pair_tracker.h"
#include "platform/physics/sweep_and_prune.h"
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

TEST_F(Triggers, FollowASmallMoveOrANewcomerAfterStepsInWhichNothingMoved) {
  // Steps in which no box of the broad phase changed keep the last step's candidate pairs: a move
  // inside the zone's fat box, or a collider appearing while nothing else moves, still counts.
  MoveZone(1.56f);  // just clear of the volume: its faces at 1, the zone's radius 0.5
  Frames(5);
  MoveZone(1.46f);  // a small step in
  Frames(1);
  MoveZone(1.56f);
  Frames(5);
  EXPECT_EQ(volumeLog->log, (Log{"enter:zone", "exit:zone"}));
  SphereCollider* other = Sphere("other", {1.56f, 0, 0}, 0.5f, true);  // appears on the standing zone
  auto* otherLog = other->gameObject().AddComponent<Recorder>();
  Frames(2);
  EXPECT_EQ(zoneLog->Count("enter:other"), 1);
  EXPECT_EQ(otherLog->Count("enter:zone"), 1);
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

// What testing every pair says: the pairs of overlapping colliders of which one is a trigger and one
// moves (the moving ones are named "zone..."), each as its two names in order.
std::set<std::pair<std::string, std::string>> OverlapsWithAMovingSide(const std::vector<Collider*>& all) {
  std::set<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const bool moving = all[i]->name().rfind("zone", 0) == 0 || all[j]->name().rfind("zone", 0) == 0;
      const bool trigger = all[i]->isTrigger || all[j]->isTrigger;
      if (moving && trigger && shapes::Overlaps(all[i]->WorldShape(), all[j]->WorldShape())) {
        std::string a = all[i]->name(), b = all[j]->name();
        pairs.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
      }
    }
  return pairs;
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

    std::set<std::pair<std::string, std::string>> reported;
    for (Recorder* r : logs)
      for (const std::string& e : r->log) {
        ASSERT_EQ(e.rfind("enter:", 0), 0u) << e;
        std::string a = r->name(), b = e.substr(6);
        reported.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
      }
    const auto expected = OverlapsWithAMovingSide(all);
    EXPECT_GE(expected.size(), 5u);  // the case does test something
    EXPECT_EQ(reported, expected);
  }
}

// Many steps of a herd walking (mostly inside the fat boxes the broad phase keeps, now and then out of
// them), standing, and jumping: after every step the pairs reported as touching (enter or stay) are
// exactly the overlapping pairs with a moving side.
TEST(TriggerPairs, StayExactlyTheOverlapsWhileAHerdWalksStandsAndJumps) {
  RegisterPhysicsComponents();
  testing_support::TestHost host;
  host.clock().SetFixedDeltaTime(physics_test::kStep);
  Random rng(4242);
  std::vector<Collider*> all;
  std::vector<Recorder*> logs;
  std::vector<SceneObject*> zones;
  for (int i = 0; i < 160; ++i) {
    const bool still = i < 40;
    SceneObject* o = host.Create(physics_test::Numbered(still ? "still" : "zone", i));
    o->transform().SetPosition({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
    Collider* c = nullptr;
    if (still) {
      auto* b = o->AddComponent<BoxCollider>();
      b->size = {rng.Range(0.5f, 3.0f), 1, rng.Range(0.5f, 3.0f)};
      c = b;
    } else {
      auto* sphere = o->AddComponent<SphereCollider>();
      sphere->radius = rng.Range(0.3f, 1.2f);
      c = sphere;
      zones.push_back(o);
    }
    c->isTrigger = i % 3 != 0;
    all.push_back(c);
    logs.push_back(o->AddComponent<Recorder>());
  }
  host.Step(1, physics_test::kStep);
  int checked = 0;
  for (int step = 0; step < 60; ++step) {
    const bool standing = step % 10 >= 7;  // three steps in ten nothing moves
    if (!standing)
      for (size_t z = 0; z < zones.size(); ++z) {
        Transform& t = zones[z]->transform();
        const bool jump = (step * 7 + static_cast<int>(z)) % 23 == 0;
        const float reach = jump ? 6.0f : 0.08f;
        Vec3 p = t.position() + Vec3{rng.Range(-reach, reach), 0, rng.Range(-reach, reach)};
        p.x = std::clamp(p.x, -12.0f, 12.0f);
        p.z = std::clamp(p.z, -12.0f, 12.0f);
        t.SetPosition(p);
      }
    for (Recorder* r : logs) r->log.clear();
    host.Step(1, physics_test::kStep);
    std::set<std::pair<std::string, std::string>> reported;
    for (Recorder* r : logs)
      for (const std::string& e : r->log) {
        if (e.rfind("exit:", 0) == 0) continue;
        const size_t colon = e.find(':');
        std::string a = r->name(), b = e.substr(colon + 1);
        reported.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
      }
    const auto expected = OverlapsWithAMovingSide(all);
    ASSERT_EQ(reported, expected) << "step " << step;
    checked += static_cast<int>(expected.size());
  }
  EXPECT_GT(checked, 300);  // the herd does touch things
}

}  // namespace

namespace {

// The pair bookkeeping under a herd's numbers: hundreds of pairs, half ending each step, newcomers and
// removed slots, with every pair's state right after the index grew and after it was rebuilt.
TEST(PairTracker, KeepsEveryPairsStateThroughGrowthEndsAndRemovals) {
  using platform::detail::PairTracker;
  PairTracker t;
  auto id = [](int32_t slot) { return platform::ObjectId{static_cast<uint32_t>(slot + 1), 1}; };
  constexpr int32_t kPairs = 300;
  for (int32_t i = 0; i < kPairs; ++i)
    EXPECT_EQ(t.Mark(i, i + 1000, id(i), id(i + 1000)), PairTracker::Touch::Entered) << i;
  EXPECT_EQ(t.Mark(1000, 0, id(1000), id(0)), PairTracker::Touch::AlreadyThisStep) << "either order";
  std::vector<int32_t> ended;
  t.EndStep([&](platform::ObjectId a, platform::ObjectId) { ended.push_back(static_cast<int32_t>(a.index) - 1); });
  EXPECT_TRUE(ended.empty());

  // Next step: the even pairs touch again, the odd ones end, and new pairs come.
  for (int32_t i = 0; i < kPairs; i += 2)
    EXPECT_EQ(t.Mark(i + 1000, i, id(i + 1000), id(i)), PairTracker::Touch::Stayed) << i;
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(t.Mark(i, i + 2000, id(i), id(i + 2000)), PairTracker::Touch::Entered);
  t.EndStep([&](platform::ObjectId a, platform::ObjectId) { ended.push_back(static_cast<int32_t>(a.index) - 1); });
  ASSERT_EQ(ended.size(), static_cast<size_t>(kPairs / 2));
  for (size_t k = 0; k < ended.size(); ++k) EXPECT_EQ(ended[k], static_cast<int32_t>(2 * k + 1)) << "in the order found";
  for (int32_t i = 0; i < kPairs; ++i) EXPECT_EQ(t.Contains(i, i + 1000), i % 2 == 0) << i;
  EXPECT_EQ(t.size(), static_cast<size_t>(kPairs / 2 + 50));

  // A slot leaving ends its pairs at once; what remains is still found.
  ended.clear();
  t.RemoveSlot(0, [&](platform::ObjectId a, platform::ObjectId) { ended.push_back(static_cast<int32_t>(a.index) - 1); });
  EXPECT_EQ(ended, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(t.Contains(0, 1000));
  EXPECT_TRUE(t.Contains(2, 1002));
  EXPECT_TRUE(t.Contains(1, 2001));
  EXPECT_EQ(t.Mark(2, 1002, id(2), id(1002)), PairTracker::Touch::Stayed);
  EXPECT_EQ(t.Mark(1, 1001, id(1), id(1001)), PairTracker::Touch::Entered) << "ended pairs start anew";
}

}  // namespace

namespace {

// The pairs of one plain sweep over a single list of open boxes: what the banded sweep must give, pair
// for pair and in the same order (the order decides the order of events and of contact pushes).
std::vector<platform::detail::SweepAndPrune::Pair> PlainSweep(const std::vector<platform::Bounds>& boxes,
                                                              const std::vector<uint8_t>& moving, int axis) {
  std::vector<int32_t> order;
  for (size_t s = 0; s < boxes.size(); ++s)
    if (!boxes[s].IsEmpty()) order.push_back(static_cast<int32_t>(s));
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return boxes[static_cast<size_t>(a)].min[axis] < boxes[static_cast<size_t>(b)].min[axis];
  });
  std::vector<platform::detail::SweepAndPrune::Pair> out;
  std::vector<int32_t> openMoving, openStill;
  auto test = [&](std::vector<int32_t>& open, int32_t slot) {
    const platform::Bounds& box = boxes[static_cast<size_t>(slot)];
    std::vector<int32_t> keep;
    for (int32_t o : open) {
      if (boxes[static_cast<size_t>(o)].max[axis] < box.min[axis]) continue;
      keep.push_back(o);
      if (box.Intersects(boxes[static_cast<size_t>(o)])) out.push_back({o, slot});
    }
    open = keep;
  };
  for (int32_t s : order) {
    if (moving[static_cast<size_t>(s)]) {
      test(openStill, s);
      test(openMoving, s);
      openMoving.push_back(s);
    } else {
      test(openMoving, s);
      openStill.push_back(s);
    }
  }
  return out;
}

TEST(SweepAndPrune, FindsThePairsOfAPlainSweepInItsOrderForSparseAndCrowdedScenes) {
  struct Case {
    const char* what;
    int count;
    float field;   // metres across (x) and deep (z)
    float size;    // largest box edge
    int wide;      // boxes reaching across much of the field
  };
  const Case cases[] = {
      {"a few boxes", 12, 20.0f, 2.0f, 0},
      {"a sparse herd", 300, 200.0f, 2.0f, 0},
      {"a crowded herd", 1500, 60.0f, 2.5f, 0},
      {"a crowd with wide zones", 800, 80.0f, 2.0f, 6},
      {"boxes in a line", 200, 0.0f, 1.0f, 0},
  };
  platform::Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<platform::Bounds> boxes;
    std::vector<uint8_t> moving;
    for (int i = 0; i < c.count + c.wide; ++i) {
      const bool wide = i >= c.count;
      const platform::Vec3 at{random.Range(0.0f, c.field), random.Range(0.0f, 3.0f),
                              c.field > 0.0f ? random.Range(0.0f, c.field) : static_cast<float>(i)};
      const float e = wide ? c.field * 0.4f : random.Range(0.1f, c.size);
      boxes.push_back(platform::Bounds::FromCenterSize(at, {e, random.Range(0.1f, c.size), e * 0.7f}));
      moving.push_back(random.Range(0, 3) != 0 ? 1 : 0);
      if (i % 17 == 5) boxes.back() = platform::Bounds::Empty();  // slots that take no part
    }
    platform::detail::SweepAndPrune sweep;
    std::vector<platform::detail::SweepAndPrune::Pair> found;
    for (int step = 0; step < 3; ++step) {  // the kept order of the last step, then moved boxes
      sweep.Find(boxes, moving, found);
      platform::Bounds centres = platform::Bounds::Empty();
      for (const auto& b : boxes)
        if (!b.IsEmpty()) centres.Encapsulate(b.center());
      const platform::Vec3 spread = centres.size();
      const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.z >= spread.y ? 2 : 1);
      const auto expected = PlainSweep(boxes, moving, axis);
      ASSERT_EQ(found.size(), expected.size()) << "step " << step;
      for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].a, expected[k].a) << "step " << step << ", pair " << k;
        EXPECT_EQ(found[k].b, expected[k].b) << "step " << step << ", pair " << k;
      }
      for (auto& b : boxes)
        if (!b.IsEmpty()) {
          const platform::Vec3 d{random.Range(-0.3f, 0.3f), 0.0f, random.Range(-0.3f, 0.3f)};
          b.min += d;
          b.max += d;
        }
    }
  }
}

}  // namespace
