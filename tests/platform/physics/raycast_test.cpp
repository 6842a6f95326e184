// Rays: what they hit, in which order, through which masks, and where colliders are when they move.
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/random.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

using namespace platform;
using physics_test::PhysicsFixture;

// Fires rays at colliders placed by the shared fixture and compares the hits with distances worked
// out by hand or with a brute-force pass over the colliders. The single-scene tests cover shapes,
// masks, limits, triggers, parents and terrain. The later ones move many colliders for many frames
// to show that the world's search structure never changes an answer, including which of two equal
// hits wins. After a Transform or a shape field changes, a frame is run, SyncTransforms is called
// or auto sync is on before the next ray, since the world may otherwise still hold the old shape.
class Raycast : public PhysicsFixture {};

TEST_F(Raycast, HitsTheSurfaceOfEachShapeFacingTheRay) {
  // One shape at z = 10 in front of a ray along +z; the distance and normal where the ray enters it.
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Vec3 origin;
    float distance;
    Vec3 normal;
  };
  // The box turned by 45 degrees points an edge at the ray, sqrt(2) before its centre; starting
  // 0.1 to the side moves the entry 0.1 deeper, giving 10 - 1.414 + 0.1 = 8.686. The capsule is 5
  // long with radius 0.5, so it is entered at 10 - 0.5 across and at 10 - 2.5 along. A sphere
  // stays a sphere under uneven scale and takes the largest factor: radius 1 × 2 gives 10 - 2 = 8.
  const Case cases[] = {
      {"sphere", {0, 0, 0}, 9.0f, {0, 0, -1}},
      {"box", {0.3f, -0.2f, 0}, 9.0f, {0, 0, -1}},
      {"turned box", {-0.1f, 0, 0}, 10.0f - std::sqrt(2.0f) + 0.1f, {-h, 0, -h}},
      {"capsule across", {1.5f, 0, 0}, 9.5f, {0, 0, -1}},
      {"capsule along", {0, 0, 0}, 7.5f, {0, 0, -1}},
      {"scaled sphere", {0, 0, 0}, 8.0f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    SceneObject* o = Object(what, {0, 0, 10});
    if (what == "sphere") o->AddComponent<SphereCollider>()->radius = 1.0f;
    if (what == "box") o->AddComponent<BoxCollider>()->size = {2, 2, 2};
    if (what == "turned box") {
      o->AddComponent<BoxCollider>()->size = {2, 2, 2};
      o->transform().SetEulerAngles({0, 45, 0});
    }
    if (what == "capsule across" || what == "capsule along") {
      auto* cap = o->AddComponent<CapsuleCollider>();
      cap->radius = 0.5f;
      cap->height = 5.0f;
      // Direction is the index of the capsule's long axis: 0 is x, across the ray, and 2 is z,
      // along it.
      cap->direction = what == "capsule across" ? 0 : 2;
    }
    if (what == "scaled sphere") {
      o->AddComponent<SphereCollider>()->radius = 1.0f;
      o->transform().SetLocalScale({1, 2, 1});
    }
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(c.origin, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
    // The origins lie at z = 0 and the direction is the unit z axis, so the z of the hit point
    // equals the distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_EQ(hit.gameObject, o);
    // The next case stands at the same place, so this object has to be gone, and a frame run,
    // before the next ray.
    host.scenes().Destroy(o);
    Frames(1);
  }
}

TEST_F(Raycast, ReturnsTheNearestAndRaycastAllReturnsEveryHitNearestFirst) {
  // Created far to near so that creation order cannot be what picks the answer.
  Sphere("far", {0, 0, 30}, 1);
  Sphere("middle", {0, 0, 20}, 1);
  Sphere("near", {0, 0, 10}, 1);
  // Nearest of the four to the origin, but 5 to the side with radius 1, so the ray misses it. It
  // must neither win nor be counted among the three hits below.
  Sphere("beside", {5, 0, 5}, 1);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "near");
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  std::vector<RaycastHit> all = world().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "near");
  EXPECT_EQ(all[1].gameObject->name(), "middle");
  EXPECT_EQ(all[2].gameObject->name(), "far");
}

TEST_F(Raycast, SeesOnlyTheLayersOfItsMask) {
  // A dead body (layer 24) in front of a living one (layer 0), and something on the ignore-raycast layer.
  Sphere("dead", {0, 0, 5}, 1)->gameObject().SetLayer(24);
  Sphere("alive", {0, 0, 10}, 1);
  // Closest to the origin, so it is the answer as soon as a mask lets its layer through.
  Sphere("ignored", {0, 0, 2}, 0.5f)->gameObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
  struct Case {
    uint32_t mask;
    const char* expected;  // nullptr: no hit
  };
  // The second mask is combined with the default layers because AllBut(24) alone would still admit
  // the ignore-raycast layer, and the nearer "ignored" sphere would be hit instead of "alive".
  const Case cases[] = {
      {LayerMask::DefaultRaycastLayers, "dead"},
      {LayerMask::AllBut(24) & LayerMask::DefaultRaycastLayers, "alive"},
      {LayerMask::Of(24), "dead"},
      {LayerMask::Everything, "ignored"},
      {LayerMask::Of(5), nullptr},
      {LayerMask::Nothing, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = world().Raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity, c.mask);
    // A null expectation must be handled first, since it cannot be compared with a name.
    if (!c.expected) {
      EXPECT_FALSE(any) << std::hex << c.mask;
    } else {
      ASSERT_TRUE(any) << std::hex << c.mask;
      EXPECT_EQ(hit.gameObject->name(), c.expected) << std::hex << c.mask;
    }
  }
}

TEST_F(Raycast, ReachesAnyDistanceWhenUnlimitedAndStopsAtItsLimitOtherwise) {
  Sphere("distant", {0, 0, 20000}, 1);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Floats near 20000 are about 0.002 apart, so the tolerance is wider here than for the short
  // rays.
  EXPECT_NEAR(hit.distance, 19999.0f, 0.01f);
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f));
  // The surface is at 19999, so a limit of 19999.5 just reaches it although the sphere's centre
  // lies beyond the limit.
  EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 19999.5f));
  // Directions need not be unit length; no direction, or a bad limit, hits nothing.
  EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 7}, hit));
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
  // NaN makes every ordered comparison false, so a guard that only tests for a limit at or below
  // zero would let it through.
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, std::nanf("")));
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {std::nanf(""), 0, 1}, hit));
}

TEST_F(Raycast, StartingInsideAColliderPassesOutOfItAndHitsWhatIsBeyond) {
  Sphere("beyond", {0, 0, 10}, 1);
  // Each shape in turn encloses the ray's origin, while the sphere at z = 10 stays in place as the
  // thing beyond.
  for (const char* what : {"sphere", "box", "capsule"}) {
    SCOPED_TRACE(what);
    SceneObject* around = Object(what, {0, 0, 0});
    if (std::string(what) == "sphere") around->AddComponent<SphereCollider>()->radius = 2.0f;
    if (std::string(what) == "box") around->AddComponent<BoxCollider>()->size = {3, 3, 3};
    if (std::string(what) == "capsule") around->AddComponent<CapsuleCollider>()->radius = 1.0f;
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "beyond");
    // RaycastAll must leave the surrounding collider out too; its far side, where the ray leaves,
    // is not a hit.
    EXPECT_EQ(world().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    // From outside, the same collider is hit.
    ASSERT_TRUE(world().Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, around);
    // Removed before the next shape is put around the same origin, or two colliders would enclose
    // it.
    host.scenes().Destroy(around);
    Frames(1);
  }
}

TEST_F(Raycast, FindsAHitZoneWhereItsMovingParentHasTakenIt) {
  SceneObject* animal = Object("animal", {0, 0, 0});
  SceneObject* head = Object("head", {0, 0, 0});
  head->transform().SetParent(&animal->transform(), false);
  // Relative to the animal, which stands at the origin, so for now this is also the world
  // position.
  head->transform().SetLocalPosition({0, 1, 10});
  auto* zone = head->AddComponent<SphereCollider>();
  zone->radius = 0.5f;
  // A hit zone is a trigger, and a ray with the default trigger query still finds it.
  zone->isTrigger = true;
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, zone);

  // The animal walks 5 to the right and turns round: the head is now at (5, 1, -10).
  animal->transform().SetPosition({5, 0, 0});
  animal->transform().SetEulerAngles({0, 180, 0});
  Frames(1);
  // The place the head has left must be empty, which shows that the old shape was replaced and not
  // merely joined by a new one.
  EXPECT_FALSE(world().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(world().Raycast({5, 1, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider, zone);
  // The head's centre is 10 away along -z and its radius is 0.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  // Moved again within the same frame: seen after SyncTransforms, or at once with auto sync.
  animal->transform().SetPosition({-5, 0, 0});
  // Without a frame in between, this call is what carries the animal's new position to the child
  // collider, now at (-5, 1, -10).
  world().SyncTransforms();
  EXPECT_TRUE(world().Raycast({-5, 1, 0}, {0, 0, -1}, hit));
  world().SetAutoSyncTransforms(true);
  animal->transform().SetPosition({8, 0, 0});
  EXPECT_TRUE(world().Raycast({8, 1, 0}, {0, 0, -1}, hit));
}

TEST_F(Raycast, SkipsTriggersOnlyWhenAskedAndNeverSeesDisabledColliders) {
  auto* zone = Sphere("zone", {0, 0, 5}, 1, true);
  Sphere("wall", {0, 0, 10}, 1);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "zone");
  // The distance and the mask have to be spelled out to reach the trigger argument, which comes
  // last.
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity, LayerMask::Everything,
                              TriggerQuery::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "wall");
  // No frame is run from here on: disabling the component, enabling it again and deactivating its
  // object must each count for the very next ray.
  zone->SetEnabled(false);
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "wall");
  // Switched on again so that the last check depends on the inactive object alone.
  zone->SetEnabled(true);
  zone->gameObject().SetActive(false);
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "wall");
}

TEST_F(Raycast, ReportsTheBodyAZoneBelongsTo) {
  SceneObject* root = Object("deer", {0, 0, 0});
  auto* body = root->AddComponent<Rigidbody>();
  body->isKinematic = true;
  SceneObject* leg = Object("leg", {0, 0, 10});
  leg->transform().SetParent(&root->transform());
  leg->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, leg);
  EXPECT_EQ(hit.rigidbody, body);
  // The hit names two different objects: gameObject is the one that carries the collider, while
  // transform belongs to the body above it.
  EXPECT_EQ(hit.transform, &root->transform());
  EXPECT_EQ(hit.collider->attachedRigidbody(), body);
}

TEST_F(Raycast, HitsTerrainFromAboveOnly) {
  // A 3 × 3 grid rising along x: heights 0, 1, 2 at x = 0, 2, 4.
  auto* terrain = Object("terrain", {0, 0, 0})->AddComponent<TerrainCollider>();
  // Heights are listed with x running fastest, so each group of three is one row along x and the
  // rows for the three z values are the same. With cells of 2 the grid covers 0 to 4 on both axes.
  ASSERT_TRUE(terrain->SetHeights(3, 3, {0, 1, 2, 0, 1, 2, 0, 1, 2}, 2.0f));
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({3, 10, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
  // The ground rises 1 over 2 units, a slope of 0.5, so the normal is (-0.5, 1, 0) divided by its
  // length sqrt(1.25). Its y is about 0.894, which the next check bounds from below.
  EXPECT_NEAR(hit.normal.x, -0.5f / std::sqrt(1.25f), 1e-4f);
  EXPECT_GT(hit.normal.y, 0.8f);
  EXPECT_EQ(hit.collider, terrain);
  float h = 0.0f;
  ASSERT_TRUE(terrain->SampleHeight(3, 1, h));
  EXPECT_NEAR(h, 1.5f, 1e-4f);
  // A slanted ray walks the cells until it meets the slope.
  ASSERT_TRUE(world().Raycast({-1, 3, 1}, Vec3{1, -0.5f, 0}, hit));
  // The ray starts outside the grid and follows y = 2.5 - 0.5x; the ground is y = 0.5x. They meet
  // at x = 2.5, y = 1.25, in the second cell along x.
  EXPECT_NEAR(hit.point.y, 0.5f * hit.point.x, 1e-3f);
  EXPECT_FALSE(world().Raycast({3, -5, 1}, {0, 1, 0}, hit));   // from below
  EXPECT_FALSE(world().Raycast({9, 10, 1}, {0, -1, 0}, hit));  // beside the grid
}

TEST_F(Raycast, AgreesWithTestingEveryColliderOneByOne) {
  // The broad phase must never change an answer: compare with a brute-force pass over all colliders,
  // before and after half of them move.
  platform::Random rng(7);
  std::vector<Collider*> all;
  for (int i = 0; i < 300; ++i) {
    Vec3 p{rng.Range(-50.0f, 50.0f), rng.Range(-10.0f, 10.0f), rng.Range(-50.0f, 50.0f)};
    std::string name = physics_test::Numbered("c", i);
    if (i % 3 == 0) all.push_back(Sphere(name, p, rng.Range(0.2f, 3.0f)));
    else if (i % 3 == 1) all.push_back(Box(name, p, {rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f)}));
    else {
      auto* c = Object(name, p)->AddComponent<CapsuleCollider>();
      c->radius = rng.Range(0.2f, 1.0f);
      c->height = rng.Range(0.5f, 5.0f);
      // Gives 0 or 1, so these capsules lie along their local x or y axis before they are turned.
      c->direction = i % 2;
      all.push_back(c);
    }
    // Turned after creation, so the boxes and capsules are no longer aligned with the axes and
    // their bounds are looser than their shapes. A search that stopped at the bounds would give
    // wrong answers.
    all.back()->transform().SetEulerAngles({rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0});
  }
  auto compare = [&](int rays) {
    for (int r = 0; r < rays; ++r) {
      Vec3 o{rng.Range(-60.0f, 60.0f), rng.Range(-15.0f, 15.0f), rng.Range(-60.0f, 60.0f)};
      Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)};
      Collider* expected = nullptr;
      float best = PhysicsWorld::kInfinity;
      for (Collider* c : all) {
        RaycastHit h;
        // Asks the collider directly, without the world's search. The best distance so far is
        // passed as the limit, so later colliders only have to beat the nearest one found.
        if (c->Raycast({o, d}, h, best) && h.distance < best) {
          best = h.distance;
          expected = c;
        }
      }
      RaycastHit hit;
      // The brute-force pass knows no layers, so the world is asked with a mask that excludes
      // none.
      bool any = world().Raycast(o, d, hit, PhysicsWorld::kInfinity, LayerMask::Everything);
      ASSERT_EQ(any, expected != nullptr) << "ray " << r;
      if (any) {
        EXPECT_EQ(hit.collider, expected) << "ray " << r;
        EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << r;
      }
    }
  };
  compare(300);
  // Every second collider is moved, so the second comparison covers a mix of colliders that stayed
  // and colliders that changed place.
  for (size_t i = 0; i < all.size(); i += 2)
    all[i]->transform().Translate({rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)}, Transform::Space::World);
  // The world has to take in the new positions first; the direct pass and the world's search are
  // only comparable when both see the same shapes.
  Frames(1);
  compare(300);
}

TEST_F(Raycast, ClosestPointsLieOnTheColliderAndOnItsBounds) {
  auto* box = Box("crate", {0, 0, 0}, {2, 2, 2});
  box->transform().SetEulerAngles({0, 45, 0});
  // Straight out along +x, the turned box's nearest point is its corner at sqrt(2).
  Vec3 p = box->ClosestPoint({10, 0, 0});
  EXPECT_NEAR(p.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  Vec3 inside{0.2f, 0.1f, 0};
  // A point already inside is returned exactly as given, not pushed out to the surface.
  EXPECT_EQ(box->ClosestPoint(inside), inside);
  // Its bounds are the axis-aligned box around the turned one.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.max.x, std::sqrt(2.0f), 1e-4f);
  // The bounds reach sqrt(2) along x and z and 1 along y, so (10, 5, 10) is clamped axis by axis
  // to (1.414, 1, 1.414). That corner of the bounds lies outside the turned box itself, which is
  // how this differs from ClosestPoint.
  Vec3 q = box->ClosestPointOnBounds({10, 5, 10});
  EXPECT_NEAR(q.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(q.y, 1.0f, 1e-4f);
  EXPECT_NEAR(q.z, std::sqrt(2.0f), 1e-4f);
  auto* ball = Sphere("ball", {0, 5, 0}, 1);
  Vec3 s = ball->ClosestPoint({0, 5, 10});
  // The result is in world space: the sphere's centre is at z = 0 and the point lies straight out
  // along +z, one radius away.
  EXPECT_NEAR(s.z, 1.0f, 1e-4f);
}

}  // namespace

namespace {

// A collider's shape is rebuilt only when its Transform or its own fields changed; each row changes one
// of them (the fields alone, the Transform of an ancestor two levels up) and the ray must see it.
TEST_F(Raycast, SeesEveryChangeOfAColliderFieldOrOfAnAncestorAfterTheNextStep) {
  SceneObject* rig = Object("rig", {0, 0, 0});
  SceneObject* body = Object("body", {0, 0, 0});
  body->transform().SetParent(&rig->transform(), false);
  SceneObject* zone = Object("zone", {0, 0, 0});
  zone->transform().SetParent(&body->transform(), false);
  zone->transform().SetLocalPosition({0, 0, 10});
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->radius = 1.0f;
  SceneObject* crate = Object("crate", {-20, 0, 0});
  auto* box = crate->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  SceneObject* post = Object("post", {20, 0, 0});
  auto* capsule = post->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 2.0f;
  struct Row {
    const char* change;
    std::function<void()> apply;
    Vec3 origin, direction;
    float distance;  // < 0: nothing hit
  };
  // The rows build on each other and must stay in this order. Sphere: radius 2 enters at 8, its
  // centre moved by 1 at 9, the rig moved by 5 at 14; turning the rig puts the zone at 5 - 11 =
  // -6, behind the ray. Box: half of 6 is 3, so 20 - 3 = 17, then its centre shifts 1 nearer, 16.
  // The last row also sets the height, because a capsule of height 2 and radius 1 is a ball and
  // turning it would show nothing.
  const std::vector<Row> rows = {
      {"nothing", [] {}, {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"the sphere's radius", [&] { sphere->radius = 2.0f; }, {0, 0, 0}, {0, 0, 1}, 8.0f},
      {"the sphere's centre", [&] { sphere->center = {0, 0, 1}; }, {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"the rig two levels up", [&] { rig->transform().SetPosition({0, 0, 5}); }, {0, 0, 0}, {0, 0, 1}, 14.0f},
      {"the rig turned round", [&] { rig->transform().SetEulerAngles({0, 180, 0}); }, {0, 0, 0}, {0, 0, 1}, -1.0f},
      {"nothing, the box", [] {}, {0, 0, 0}, {-1, 0, 0}, 19.0f},
      {"the box's size", [&] { box->size = {6, 2, 2}; }, {0, 0, 0}, {-1, 0, 0}, 17.0f},
      {"the box's centre", [&] { box->center = {1, 0, 0}; }, {0, 0, 0}, {-1, 0, 0}, 16.0f},
      {"nothing, the capsule", [] {}, {0, 0, 0}, {1, 0, 0}, 19.5f},
      {"the capsule's radius", [&] { capsule->radius = 1.0f; }, {0, 0, 0}, {1, 0, 0}, 19.0f},
      {"the capsule's direction", [&] { capsule->height = 6.0f; capsule->direction = 0; }, {0, 0, 0}, {1, 0, 0}, 17.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    row.apply();
    // Changed fields and ancestors are taken in by the step, so the ray must come after it.
    Frames(1);
    RaycastHit hit;
    const bool found = world().Raycast(row.origin, row.direction, hit);
    if (row.distance < 0.0f) {
      EXPECT_FALSE(found && hit.collider == sphere);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, row.distance, 1e-3f);
  }
}

TEST_F(Raycast, OfTwoCollidersMetAtTheSameDistanceReportsTheOneRegisteredFirstWhereverTheyStand) {
  // Twins: two equal boxes in the same place, so a ray meets both at exactly the same distance. In half
  // of the pairs the first-made twin comes in from far away (it moves, so it sits in the tree of moving
  // colliders and took its leaf after the other); crowds of walkers keep reshaping the trees.
  platform::Random rng(3);
  struct Twin {
    Collider* first;
    Collider* second;
    Vec3 at;
  };
  std::vector<Twin> twins;
  for (int i = 0; i < 24; ++i) {
    // A grid of six columns and four rows, 8 apart: twin 7 stands at x = 1 × 8 - 20 = -12 and z =
    // 1 × 8 + 10 = 18. The spacing keeps pairs of boxes 2 wide from touching their neighbours.
    const Vec3 at{static_cast<float>(i % 6) * 8.0f - 20.0f, 0.0f, static_cast<float>(i / 6) * 8.0f + 10.0f};
    const bool comesLater = i % 2 == 1;
    // The first twin is created before the second in both cases, even when it starts 50 units up,
    // so being registered first and arriving first are kept apart.
    Collider* first = Box(physics_test::Numbered("first", i), comesLater ? at + Vec3{0, 50, 0} : at, {2, 2, 2});
    Collider* second = Box(physics_test::Numbered("second", i), at, {2, 2, 2});
    twins.push_back({first, second, at});
  }
  std::vector<Collider*> walkers;  // below the rays' reach
  for (int i = 0; i < 120; ++i)
    walkers.push_back(Sphere(physics_test::Numbered("walker", i),
                             {rng.Range(-40.0f, 40.0f), rng.Range(-30.0f, -20.0f), rng.Range(0.0f, 50.0f)}, 0.5f));
  // This step is run while the late twins are still far away; only then are they brought to their
  // partners.
  Frames(1);
  for (const Twin& t : twins) t.first->transform().SetPosition(t.at);
  auto check = [&](const char* when) {
    // The rays start 10 above a pair and are 20 long, so they end at y = -10, while the walkers
    // stay below about -19.
    for (const Twin& t : twins) {
      const Vec3 from = t.at + Vec3{0, 10, 0};
      RaycastHit hit;
      ASSERT_TRUE(world().Raycast(from, {0, -1, 0}, hit, 20.0f, LayerMask::Everything)) << when;
      EXPECT_EQ(hit.collider, t.first) << t.first->name() << " " << when;
      // The same rule must hold for the order of equal hits in the full list, not only for the
      // single nearest one.
      const std::vector<RaycastHit> all = world().RaycastAll(from, {0, -1, 0}, 20.0f, LayerMask::Everything);
      ASSERT_GE(all.size(), 2u) << when;
      if (all[0].collider == t.first || all[0].collider == t.second) {
        EXPECT_EQ(all[0].collider, t.first) << when;
        EXPECT_EQ(all[1].collider, t.second) << when;
      }
    }
  };
  Frames(1);
  check("after the first step");
  for (int frame = 0; frame < 240; ++frame) {
    for (Collider* w : walkers)
      w->transform().Translate({rng.Range(-0.3f, 0.3f), 0, rng.Range(-0.3f, 0.3f)}, Transform::Space::World);
    // The twins sway together, so their leaves are refitted and re-inserted in either order.
    const Vec3 sway{0.05f * std::sin(static_cast<float>(frame) * 0.2f), 0, 0};
    for (Twin& t : twins) {
      // The position is stored in the twin and given to both boxes, so they stay in exactly the
      // same place and the distances remain truly equal. Which box is set first alternates with
      // the frame and the pair's z.
      t.at += sway;
      ((frame + static_cast<int>(t.at.z)) % 2 == 0 ? t.first : t.second)->transform().SetPosition(t.at);
      ((frame + static_cast<int>(t.at.z)) % 2 == 0 ? t.second : t.first)->transform().SetPosition(t.at);
    }
    Frames(1);
    // Checks after 40, 80 and so on up to 240 frames, six times in all.
    if (frame % 40 == 39) check("after walking");
  }
}

TEST_F(Raycast, AgreesWithABruteForcePassWhileCollidersWalkForManySteps) {
  // Walkers take small steps (their leaves stay in place and are tidied step by step), a few jump; the
  // answer, ties included, is the brute-force one: the nearest, and of equals the one made first.
  platform::Random rng(21);
  std::vector<Collider*> all;
  for (int i = 0; i < 240; ++i) {
    Vec3 p{rng.Range(-40.0f, 40.0f), rng.Range(-5.0f, 5.0f), rng.Range(-40.0f, 40.0f)};
    std::string name = physics_test::Numbered("c", i);
    if (i % 2 == 0) all.push_back(Sphere(name, p, rng.Range(0.3f, 2.0f)));
    else all.push_back(Box(name, p, {rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f)}));
    // Only odd i can end in 9, so the collider just added is a box and the cast holds. The twin is
    // appended right after its original, which keeps the list in order of creation.
    if (i % 10 == 9) all.push_back(Box(physics_test::Numbered("twin", i), p, static_cast<BoxCollider*>(all.back())->size));
  }
  std::vector<Vec3> velocity;
  // Twins get velocities of their own and drift apart sideways. Their heights do not change, so a
  // ray straight down still meets both tops at the same distance while they overlap.
  for (size_t i = 0; i < all.size(); ++i) velocity.push_back({rng.Range(-0.2f, 0.2f), 0, rng.Range(-0.2f, 0.2f)});
  auto compare = [&](int round) {
    for (int r = 0; r < 60; ++r) {
      Vec3 o{rng.Range(-50.0f, 50.0f), rng.Range(-6.0f, 6.0f), rng.Range(-50.0f, 50.0f)};
      Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.2f, 0.2f), rng.Range(-1.0f, 1.0f)};
      if (r % 4 == 0) {  // straight at a collider, so the twins are met
        // The random number is used as an index, so the integer range must leave out its upper
        // end. Starting 20 above the collider puts the ray over the whole crowd.
        o = all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))]->transform().position() + Vec3{0, 20, 0};
        d = {0, -1, 0};
      }
      Collider* expected = nullptr;
      float best = PhysicsWorld::kInfinity;
      for (Collider* c : all) {
        RaycastHit h;
        // The list is in order of creation and only a strictly smaller distance replaces the best,
        // so of equal hits the one made first is kept. That is the tie rule the world has to
        // match.
        if (c->Raycast({o, d}, h, best) && (expected == nullptr || h.distance < best)) {
          best = h.distance;
          expected = c;
        }
      }
      RaycastHit hit;
      const bool any = world().Raycast(o, d, hit, PhysicsWorld::kInfinity, LayerMask::Everything);
      ASSERT_EQ(any, expected != nullptr) << "ray " << r << " of round " << round;
      if (any) {
        EXPECT_EQ(hit.collider, expected) << "ray " << r << " of round " << round;
        // Compared exactly, without a tolerance: the search may choose which colliders to test,
        // but the distance must be the one the collider itself reports.
        EXPECT_EQ(hit.distance, best) << "ray " << r << " of round " << round;
      }
    }
  };
  Frames(1);
  compare(0);
  for (int round = 1; round <= 200; ++round) {
    for (size_t i = 0; i < all.size(); ++i) {
      Transform& t = all[i]->transform();
      // A jump has odds of about 1 in 200 per collider, so with 264 colliders roughly one jumps in
      // a round. It keeps its y, as the walkers do.
      if (rng.Range(0, 200) == 0) t.SetPosition({rng.Range(-40.0f, 40.0f), t.position().y, rng.Range(-40.0f, 40.0f)});
      else t.Translate(velocity[i], Transform::Space::World);
    }
    Frames(1);
    // Comparing only every twentieth round lets the small steps add up in the search structure
    // between checks.
    if (round % 20 == 0) compare(round);
  }
}

}  // namespace
