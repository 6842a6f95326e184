// Physics benchmarks: rays against a level's worth of colliders, and whole physics steps with many
// bodies, with many colliders, and with a herd of animals whose hit zones move every step.
// Run a Release build: build/<dir>/bench/physics_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene_object.h"

namespace {

using namespace platform;

// An engine with `count` colliders of mixed shapes scattered over a 400 × 400 area, on a terrain.
struct Level {
  explicit Level(int count, uint64_t seed = 11) : rng(seed) {
    RegisterPhysicsComponents();
    engine = std::make_unique<Engine>();
    SceneObject* ground = engine->scenes().CreateObject("terrain");
    ground->transform().SetPosition({-200, 0, -200});
    std::vector<float> h(65 * 65);
    for (size_t i = 0; i < h.size(); ++i) h[i] = rng.Range(0.0f, 2.0f);
    (void)ground->AddComponent<TerrainCollider>()->SetHeights(65, 65, std::move(h), 400.0f / 64.0f);
    for (int i = 0; i < count; ++i) AddScenery(i);
  }
  void AddScenery(int i) {
    SceneObject* o = engine->scenes().CreateObject("c");
    o->transform().SetPosition({rng.Range(-200.0f, 200.0f), rng.Range(0.0f, 6.0f), rng.Range(-200.0f, 200.0f)});
    o->transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
    if (i % 3 == 0) o->AddComponent<SphereCollider>()->radius = rng.Range(0.3f, 2.0f);
    else if (i % 3 == 1) o->AddComponent<BoxCollider>()->size = {rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f)};
    else o->AddComponent<CapsuleCollider>()->radius = rng.Range(0.2f, 0.8f);
    if (i % 5 == 0) o->GetComponent<Collider>()->isTrigger = true;
  }
  PhysicsWorld& world() { return engine->physics(); }

  Random rng;
  std::unique_ptr<Engine> engine;
};

// 10,000 rays from eye height in random directions, against 1,000 colliders and the terrain.
void BM_TenThousandRays(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  const float maxDistance = state.range(1) > 0 ? static_cast<float>(state.range(1)) : PhysicsWorld::kInfinity;
  std::vector<Vec3> origins, directions;
  for (int i = 0; i < 10000; ++i) {
    origins.push_back({level.rng.Range(-190.0f, 190.0f), 1.7f, level.rng.Range(-190.0f, 190.0f)});
    directions.push_back({level.rng.Range(-1.0f, 1.0f), level.rng.Range(-0.2f, 0.05f), level.rng.Range(-1.0f, 1.0f)});
  }
  level.world().SyncTransforms();
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit hit;
      hits += level.world().Raycast(origins[i], directions[i], hit, maxDistance, LayerMask::Everything) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / (10000.0 * static_cast<double>(state.iterations()));
  state.counters["rays_per_s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenThousandRays)->Args({1000, 0})->Args({1000, 100})->Unit(benchmark::kMillisecond);

// One physics step (and its event delivery) with `bodies` balls among 2,000 colliders in all. Resting:
// dropped on the terrain and settled. Moving: no gravity, perfectly bouncy, boxed in by walls.
void BM_StepWithBodies(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  Level level(2000 - bodies);
  for (int i = 0; i < bodies; ++i) {
    SceneObject* o = level.engine->scenes().CreateObject("ball");
    o->transform().SetPosition({level.rng.Range(-180.0f, 180.0f), level.rng.Range(3.0f, 10.0f), level.rng.Range(-180.0f, 180.0f)});
    o->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* b = o->AddComponent<Rigidbody>();
    if (moving) {
      b->useGravity = false;
      b->bounciness = 1.0f;
      b->friction = 0.0f;
      b->velocity = {level.rng.Range(-8.0f, 8.0f), 0.0f, level.rng.Range(-8.0f, 8.0f)};
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* wx = level.engine->scenes().CreateObject("wall");
    wx->transform().SetPosition({200.0f * side, 5, 0});
    wx->AddComponent<BoxCollider>()->size = {1, 40, 400};
    SceneObject* wz = level.engine->scenes().CreateObject("wall");
    wz->transform().SetPosition({0, 5, 200.0f * side});
    wz->AddComponent<BoxCollider>()->size = {400, 40, 1};
  }
  PhysicsWorld& w = level.world();
  const float dt = 0.02f;
  for (int i = 0; i < 150; ++i) {  // three seconds: landed and settled, or well under way
    w.Step(dt);
    w.DeliverEvents();
  }
  for (auto _ : state) {
    w.Step(dt);
    w.DeliverEvents();
  }
  state.counters["colliders"] = static_cast<double>(w.colliderCount());
  state.counters["trigger_pairs"] = static_cast<double>(w.triggerPairCount());
  state.counters["contact_pairs"] = static_cast<double>(w.contactPairCount());
  state.counters["tree_height"] = w.broadPhaseHeight();
}
BENCHMARK(BM_StepWithBodies)->Args({0, 0})->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMicrosecond);

// A level with 200 animals: each root walks (moved by its Transform every step) and carries five
// trigger hit zones on its body parts; 300 pieces of scenery and the terrain around them. With the
// argument 1 each root also has a kinematic rigid body, which makes its zones one body.
void BM_StepWithWalkingHerd(benchmark::State& state) {
  Level level(300);
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 200; ++i) {
    SceneObject* root = level.engine->scenes().CreateObject("animal");
    root->transform().SetPosition({level.rng.Range(-180.0f, 180.0f), 0, level.rng.Range(-180.0f, 180.0f)});
    if (state.range(0) != 0) root->AddComponent<Rigidbody>()->isKinematic = true;
    for (int z = 0; z < 5; ++z) {
      SceneObject* part = level.engine->scenes().CreateObject("zone");
      part->transform().SetParent(&root->transform(), false);
      part->transform().SetLocalPosition({0, 0.6f + 0.2f * static_cast<float>(z), -1.0f + 0.5f * static_cast<float>(z)});
      auto* c = part->AddComponent<SphereCollider>();
      c->radius = 0.35f;
      c->isTrigger = true;
    }
    roots.push_back(root);
  }
  PhysicsWorld& w = level.world();
  float t = 0.0f;
  auto walk = [&] {
    t += 0.02f;
    for (size_t i = 0; i < roots.size(); ++i) {
      Transform& tr = roots[i]->transform();
      tr.SetPosition(tr.position() + Vec3{0.02f * std::sin(t + static_cast<float>(i)), 0, 0.03f});
      tr.SetEulerAngles({0, 20.0f * std::sin(t), 0});
    }
  };
  for (int i = 0; i < 10; ++i) {
    walk();
    w.Step(0.02f);
    w.DeliverEvents();
  }
  for (auto _ : state) {
    walk();
    w.Step(0.02f);
    w.DeliverEvents();
  }
  state.counters["colliders"] = static_cast<double>(w.colliderCount());
  state.counters["trigger_pairs"] = static_cast<double>(w.triggerPairCount());
}
BENCHMARK(BM_StepWithWalkingHerd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
