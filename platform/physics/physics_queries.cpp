// PhysicsWorld's queries: rays and overlaps against the registered colliders.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_tests.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A usable unit direction and distance limit, or false.
bool PrepareRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& dir) {
  if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f)) return false;  // NaN distance too
  float len = direction.Length();
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  dir = direction / len;
  return true;
}

// Whether a query with this mask and trigger rule looks at the collider.
bool Considers(const Collider& c, uint32_t layerMask, TriggerQuery triggers) {
  if (!LayerMask::Contains(layerMask, c.gameObject().layer())) return false;
  return !(triggers == TriggerQuery::Ignore && c.ActsAsTrigger());
}

// What a ray reports about meeting `collider` at distance t along the unit direction.
RaycastHit HitOn(Collider* collider, Rigidbody* body, const Vec3& origin, const Vec3& dir, float t, const Vec3& normal) {
  RaycastHit h;
  h.point = origin + dir * t;
  h.normal = normal;
  h.distance = t;
  h.collider = collider;
  h.gameObject = &collider->gameObject();
  h.rigidbody = body;
  h.transform = body ? &body->transform() : &collider->transform();
  return h;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerQuery triggers) {
  Vec3 dir;
  if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
  EnsureSynced();
  float best = maxDistance;
  int32_t found = -1;
  Vec3 bestNormal;
  auto test = [&](int32_t slot) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Considers(*e.collider, layerMask, triggers)) return;
    float t;
    Vec3 n;
    // Two colliders met at exactly the same distance: the one in the lower slot, as RaycastAll orders
    // them, so the answer does not depend on the order the broad phase visits them in. Each is measured
    // against the ray's own limit (as RaycastAll does): measured against the best so far, a tie could
    // round to just beyond it.
    if (shapes::Raycast(e.shape, origin, dir, maxDistance, t, n) && t <= best &&
        (found < 0 || t < best || slot < found)) {
      best = t;
      found = slot;
      bestNormal = n;
    }
  };
  // Grounds first: a ray that meets the ground then only walks the broad phase up to there.
  for (int32_t g : grounds_) test(g);
  for (const AabbTree& tree : trees_)
    tree.Raycast(origin, dir, best, [&](int32_t slot, float) {
      test(slot);
      return best;
    });
  if (found < 0) return false;
  const Entry& e = entries_[static_cast<size_t>(found)];
  hit = HitOn(e.collider, e.body, origin, dir, best, bestNormal);
  return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> hits;
  Vec3 dir;
  if (!PrepareRay(origin, direction, maxDistance, dir)) return hits;
  EnsureSynced();
  std::vector<int32_t> slots;
  auto test = [&](int32_t slot) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Considers(*e.collider, layerMask, triggers)) return;
    float t;
    Vec3 n;
    if (!shapes::Raycast(e.shape, origin, dir, maxDistance, t, n)) return;
    hits.push_back(HitOn(e.collider, e.body, origin, dir, t, n));
    slots.push_back(slot);
  };
  for (const AabbTree& tree : trees_)
    tree.Raycast(origin, dir, maxDistance, [&](int32_t slot, float limit) {
      test(slot);
      return limit;
    });
  for (int32_t g : grounds_) test(g);
  // Nearest first; equal distances in slot order so the result does not depend on the tree's shape.
  std::vector<size_t> order(hits.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return hits[a].distance != hits[b].distance ? hits[a].distance < hits[b].distance : slots[a] < slots[b];
  });
  std::vector<RaycastHit> sorted;
  sorted.reserve(hits.size());
  for (size_t i : order) sorted.push_back(hits[i]);
  return sorted;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
  std::vector<Collider*> out;
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
  EnsureSynced();
  const Shape ball = Shape::Of(Sphere{center, radius});
  std::vector<int32_t> slots;
  auto test = [&](int32_t slot) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Considers(*e.collider, layerMask, triggers)) return;
    if (shapes::Overlaps(ball, e.shape)) slots.push_back(slot);
  };
  QueryTrees(shapes::BoundsOf(ball), [&](int32_t slot) {
    test(slot);
    return true;
  });
  for (int32_t g : grounds_) test(g);
  std::sort(slots.begin(), slots.end());
  for (int32_t s : slots) out.push_back(entries_[static_cast<size_t>(s)].collider);
  return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, TriggerQuery triggers) {
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace platform
