#pragma once
// PhysicsWorld: the engine's collision and simulation. Colliders and rigid bodies register themselves
// while they are enabled and active; the world keeps each collider's world-space shape in step with its
// Transform, answers ray and overlap queries through a broad phase (two AabbTrees: colliders that have
// never moved and moving ones), and at each physics step moves the rigid bodies, resolves their contacts
// and finds trigger overlaps (the pairs come from tree searches, or from one SweepAndPrune pass when
// many colliders move). Events found by a step are
// delivered by DeliverEvents, right after it, never in between (a paused game, which runs no steps,
// gets none).
//
// Rules the game relies on:
// - Rays hit triggers unless told not to, skip colliders they start inside, and skip layers outside
//   their mask (the default mask leaves out layer 2, LayerMask::kIgnoreRaycastLayer).
// - Trigger events: a pair of colliders produces enter / stay / exit when at least one is a trigger,
//   they are not on the same object or the same rigid body, their layers collide, and at least one of
//   them moves: it belongs to a rigid body (kinematic or not), is a character controller, or has been
//   moved by its Transform since the first step it took part in (animated hit zones count as moving;
//   two pieces of level dressing that never move never report each other; placing or sizing a collider
//   right after creating it is not a move). A ground reports the moving colliders that touch it.
//   Colliders of non-kinematic bodies are swept from where the step started to where it ended, so a fast
//   bullet cannot pass through a thin hit zone between two steps.
// - A collider that is disabled, deactivated or removed while it overlaps ends its pairs: each such pair
//   gets exactly one exit. Normally it is delivered after the next step; for a removed collider, which
//   does not exist by then, it is delivered at the moment of removal (end of frame) to the other side.
//   Behaviours that are disabled or inactive never receive events, nor do those of an object that is in
//   the middle of being removed.
// - Contact enter: two solid colliders start touching and at least one belongs to a non-kinematic body.
// Single-threaded; no exceptions.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/physics/aabb_tree.h"
#include "platform/physics/contact_tests.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/pair_tracker.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/shape_fields.h"
#include "platform/physics/sweep_and_prune.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;
class SceneObject;
class CharacterController;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One simulation step of `dt` scaled seconds: moves bodies and finds overlaps; events are collected.
  void Step(float dt);
  // Delivers the trigger and contact events collected by the last Step to the behaviours involved.
  void DeliverEvents();

  // --- Settings ---
  [[nodiscard]] const Vec3& gravity() const noexcept { return gravity_; }  // units/s²
  void SetGravity(const Vec3& g) noexcept { gravity_ = g; }
  // Colliders follow their Transforms at every step and at the first query after a new frame began or a
  // step ran; with auto sync on, before every query (costs a pass over all colliders per query).
  void SetAutoSyncTransforms(bool on) noexcept { autoSync_ = on; }
  [[nodiscard]] bool autoSyncTransforms() const noexcept { return autoSync_; }
  // Colliders on layers a and b neither block each other nor report triggers (rays are not affected).
  void IgnoreLayerCollision(int a, int b, bool ignore = true) noexcept;
  [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const noexcept;

  // --- Queries ---
  // The nearest collider along the ray within maxDistance (world units; infinity for no limit) on the
  // layers of layerMask. A zero or non-finite direction hits nothing.
  [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                             uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                             TriggerQuery triggers = TriggerQuery::Hit);
  [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                             uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                             TriggerQuery triggers = TriggerQuery::Hit);
  [[nodiscard]] bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                             uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                             TriggerQuery triggers = TriggerQuery::Hit) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // Every collider along the ray (each once), nearest first.
  [[nodiscard]] std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                                   float maxDistance = kInfinity,
                                                   uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                                   TriggerQuery triggers = TriggerQuery::Hit);
  // Colliders overlapping the ball (units), in registration order.
  [[nodiscard]] std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                     uint32_t layerMask = LayerMask::Everything,
                                                     TriggerQuery triggers = TriggerQuery::Hit);
  [[nodiscard]] bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = LayerMask::Everything,
                                 TriggerQuery triggers = TriggerQuery::Hit);
  // Brings every collider to its Transform now.
  void SyncTransforms();

  // --- Used by the physics components ---
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  // Delivers, at once, the events still waiting that involve `c`, which is being removed.
  void DeliverRemovalExits(const Collider& c);
  // The enabled body a registered collider belongs to.
  [[nodiscard]] Rigidbody* BodyOf(const Collider& c);
  struct SolidContact {
    shapes::Contact contact;  // normal from the collider towards `shape`
    Collider* collider = nullptr;
  };
  // The solid colliders and grounds that `shape` overlaps, except `self`, the colliders on self's object
  // and below, colliders of self's body, and layers that ignore self's layer.
  void SolidContacts(const Shape& shape, const Collider& self, std::vector<SolidContact>& out);
  // Re-reads one collider's Transform (after a character controller moved).
  void Resync(Collider& c);

  // --- Diagnostics ---
  [[nodiscard]] size_t colliderCount() const noexcept { return colliderCount_; }
  [[nodiscard]] size_t bodyCount() const noexcept { return bodyCount_; }
  [[nodiscard]] size_t pendingEventCount() const noexcept { return pending_.size(); }
  [[nodiscard]] size_t triggerPairCount() const noexcept { return triggerPairs_.size(); }
  [[nodiscard]] size_t contactPairCount() const noexcept { return contactPairs_.size(); }
  [[nodiscard]] uint64_t stepCount() const noexcept { return steps_; }
  [[nodiscard]] int broadPhaseHeight() const noexcept { return std::max(trees_[0].Height(), trees_[1].Height()); }

 private:
  struct Entry {
    Collider* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;  // the collider's own (read at every sync, one hop fewer)
    const SceneObject* object = nullptr;   // the collider's object, and its id
    ObjectId id;
    // Whether it acts as a trigger and its object's layer, as of the last full sync (a step's own
    // tests read these: nothing else runs between the sync at its start and its end).
    bool trigger = false;
    int layer = 0;
    Shape shape;                   // world space, as of the last sync
    Bounds bounds;
    Rigidbody* body = nullptr;     // the body it belongs to (enabled), if any
    int32_t bodySlot = -1;
    uint64_t chain = 0;            // the Transform ancestry the body link was found on
    int proxy = -1;                // broad-phase leaf; -1 for grounds and shapeless colliders
    int8_t tree = -1;              // which tree holds the leaf: kStill or kMoving
    // The leaf's fat box as the tree holds it (copied whenever the tree sets it), so that a sync or a
    // step that finds the collider inside it need not reach into the tree.
    Bounds fat;
    Vec3 sweepFrom{};              // where a non-kinematic body's collider started this step
    bool moved = false;            // moved by its Transform since its first step
    bool settled = false;          // has been through a step: later changes of its shape count as moving
    bool ground = false;
    bool character = false;        // a CharacterController
    // What the shape was last built from: the Transform's version and the collider's fields. While
    // both are the same the shape is too, and a sync skips it.
    uint32_t builtVersion = 0;
    bool builtKnown = false;       // false: rebuild at the next sync (fields not packable, or shape pushed)
    ShapeFields builtFields;
  };
  struct BodyRecord {
    Rigidbody* body = nullptr;     // null: a free slot
    std::vector<int32_t> colliders;
    float inertiaRadius = 0.5f;    // units: radius of the sphere whose inertia stands in for the body's
    Vec3 offset{};                 // contact correction of the current step
  };

  // Sync and bookkeeping (physics_world.cpp)
  void SyncEntry(int32_t slot, bool markMoved);
  // Builds the collider's shape (and its bounds) now and notes what it was built from.
  [[nodiscard]] Shape BuildEntryShape(Entry& e, Bounds& bounds) const;
  void SyncAll();
  void EnsureSynced();
  void RefreshBodyLinks();
  [[nodiscard]] uint64_t ChainOf(const Collider& c) const;
  void PlaceInBroadPhase(Entry& e, int32_t slot, const Vec3& displacement = {});
  void RebuildTreesIfWorthIt();
  [[nodiscard]] const Bounds& FatBoundsOf(const Entry& e) const noexcept { return e.proxy >= 0 ? e.fat : e.bounds; }
  template <class Fn>
  void QueryTrees(const Bounds& box, Fn&& fn) const {
    trees_[kStill].Query(box, fn);
    trees_[kMoving].Query(box, fn);
  }
  void EndPairsOf(int32_t slot);
  void QueueEvent(detail::PhysicsEventKind kind, ObjectId a, ObjectId b);
  [[nodiscard]] bool LayersCollide(int a, int b) const noexcept { return (layerMatrix_[a & 31] & (1u << (b & 31))) != 0u; }
  [[nodiscard]] bool IsDynamic(const Entry& e) const noexcept;
  [[nodiscard]] bool SameOwner(const Entry& a, const Entry& b) const noexcept;

  // Simulation (physics_step.cpp)
  void IntegrateBodies(float dt);
  void GatherCandidates();
  void ResolveContacts();
  void ResolveContact(BodyRecord& rec, int32_t self, int32_t other, const shapes::Contact& c);
  void MoveBodyShapes(BodyRecord& rec, const Vec3& delta);
  void FindTriggerPairs();
  void TestTriggerPair(int32_t i, int32_t j, const Shape* swept);
  [[nodiscard]] bool SweptShapeOf(const Entry& e, Shape& out) const;
  void FinishStepEvents();

  std::vector<Entry> entries_;
  std::vector<int32_t> freeEntries_;
  std::vector<int32_t> grounds_;      // slots of the ground colliders
  std::vector<BodyRecord> bodies_;
  std::vector<int32_t> freeBodies_;
  size_t colliderCount_ = 0;
  size_t bodyCount_ = 0;
  // The broad phase: colliders that have never moved sit in a tree rebuilt now and then for quality;
  // moving ones in a tree kept up incrementally.
  static constexpr int kStill = 0, kMoving = 1;
  AabbTree trees_[2];
  // Per step: the box each collider takes part with, the overlapping pairs with a moving side (found
  // by tree searches or, when many colliders move, by a sweep), and for each moving collider the slots
  // it may touch (a range of candidates_).
  detail::SweepAndPrune sweep_;
  std::vector<Bounds> stepBoxes_;
  std::vector<uint8_t> stepMoving_;
  std::vector<detail::SweepAndPrune::Pair> stepPairs_;
  std::vector<uint32_t> candBegin_, candEnd_;
  std::vector<int32_t> candidates_;
  // Whether the pairs and lists above are those of stepBoxes_, stepMoving_ and the trees' leaves as
  // they were at these counts of the trees' changes.
  bool pairsKnown_ = false;
  uint64_t pairsLeafChanges_[2] = {0, 0};
  detail::PairTracker triggerPairs_;
  detail::PairTracker contactPairs_;
  std::vector<detail::PhysicsEvent> pending_;
  std::vector<int32_t> scratch_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t layerMatrix_[32];
  bool autoSync_ = false;
  bool linksDirty_ = true;
  uint64_t steps_ = 0;
  uint64_t syncedFrame_ = ~0ull;   // frame and step count at the last full sync
  uint64_t syncedStep_ = ~0ull;
  uint64_t chainsCheckedAt_ = ~0ull;  // the scene tree's version when the ancestries were last compared
};

}  // namespace platform
