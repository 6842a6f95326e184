#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// A shape whose numbers are not all finite (a Transform or field gone to NaN) takes no part at all:
// the broad phase and the tests assume ordinary numbers. `bounds` becomes the kept shape's.
Shape Sanitized(const Shape& s, Bounds& bounds) {
  bounds = shapes::BoundsOf(s);
  auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (s.kind != ShapeKind::None && (!finite(bounds.min) || !finite(bounds.max))) {
    bounds = Bounds::Empty();  // of the empty shape
    return {};
  }
  return s;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  for (uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left by now (objects go before the world); any that remain forget us.
  for (Entry& e : entries_)
    if (e.collider) {
      e.collider->world_ = nullptr;
      e.collider->slot_ = -1;
    }
  for (BodyRecord& r : bodies_)
    if (r.body) {
      r.body->world_ = nullptr;
      r.body->slot_ = -1;
    }
}

// ---------------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) noexcept {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  } else {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const noexcept {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

// ---------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
  if (c.world_) return;
  int32_t slot;
  if (!freeEntries_.empty()) {
    slot = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    slot = static_cast<int32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[static_cast<size_t>(slot)];
  e = Entry{};
  e.collider = &c;
  e.transform = &c.transform();
  e.object = &c.gameObject();
  e.id = c.Id();
  e.character = dynamic_cast<CharacterController*>(&c) != nullptr;
  e.shape = BuildEntryShape(e, e.bounds);
  e.ground = e.shape.IsGround();
  e.sweepFrom = shapes::CenterOf(e.shape);
  if (e.ground) grounds_.push_back(slot);
  PlaceInBroadPhase(e, slot);
  c.world_ = this;
  c.slot_ = slot;
  ++colliderCount_;
  linksDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return;
  const int32_t slot = c.slot_;
  EndPairsOf(slot);
  Entry& e = entries_[static_cast<size_t>(slot)];
  if (e.proxy >= 0) trees_[e.tree].Remove(e.proxy);
  if (e.ground) grounds_.erase(std::remove(grounds_.begin(), grounds_.end(), slot), grounds_.end());
  if (e.bodySlot >= 0) {
    auto& list = bodies_[static_cast<size_t>(e.bodySlot)].colliders;
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  }
  e = Entry{};
  freeEntries_.push_back(slot);
  c.world_ = nullptr;
  c.slot_ = -1;
  --colliderCount_;
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.world_) return;
  int32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  bodies_[static_cast<size_t>(slot)] = BodyRecord{};
  bodies_[static_cast<size_t>(slot)].body = &b;
  b.world_ = this;
  b.slot_ = slot;
  ++bodyCount_;
  linksDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this || b.slot_ < 0) return;
  BodyRecord& r = bodies_[static_cast<size_t>(b.slot_)];
  for (int32_t s : r.colliders) {
    entries_[static_cast<size_t>(s)].body = nullptr;
    entries_[static_cast<size_t>(s)].bodySlot = -1;
  }
  r = BodyRecord{};
  freeBodies_.push_back(b.slot_);
  b.world_ = nullptr;
  b.slot_ = -1;
  --bodyCount_;
  linksDirty_ = true;
}

void PhysicsWorld::EndPairsOf(int32_t slot) {
  triggerPairs_.RemoveSlot(slot, [this](ObjectId a, ObjectId b) { QueueEvent(detail::PhysicsEventKind::TriggerExit, a, b); });
  contactPairs_.RemoveSlot(slot, [](ObjectId, ObjectId) {});
}

void PhysicsWorld::QueueEvent(detail::PhysicsEventKind kind, ObjectId a, ObjectId b) {
  detail::PhysicsEvent e;
  e.kind = kind;
  e.a = a;
  e.b = b;
  pending_.push_back(e);
}

// ---------------------------------------------------------------------------------------------------
// Following the Transforms

void PhysicsWorld::PlaceInBroadPhase(Entry& e, int32_t slot, const Vec3& displacement) {
  const int want = e.ground || e.shape.kind == ShapeKind::None ? -1 : (IsDynamic(e) ? kMoving : kStill);
  if (e.proxy >= 0 && e.tree != want) {
    trees_[e.tree].Remove(e.proxy);
    e.proxy = -1;
    e.tree = -1;
  }
  if (want < 0) return;
  if (e.proxy < 0) {
    e.proxy = trees_[want].Insert(e.bounds, slot);
    e.tree = static_cast<int8_t>(want);
    e.fat = trees_[want].FatBoundsOf(e.proxy);
  } else if (!e.fat.Contains(e.bounds)) {  // inside its fat box the leaf stays as it is
    trees_[want].Move(e.proxy, e.bounds, displacement);
    e.fat = trees_[want].FatBoundsOf(e.proxy);
  }
}

void PhysicsWorld::RebuildTreesIfWorthIt() {
  // Trees grown leaf by leaf answer queries slower than rebuilt ones. The still tree fills up when a
  // level loads and then hardly changes: rebuild it once insertions amount to an eighth of it. The
  // moving tree churns: rebuild it each time half of it is new (colliders that walk keep their leaves
  // and Optimize tidies them up; these are colliders that appeared or jumped).
  AabbTree& still = trees_[kStill];
  if (still.InsertsSinceRebuild() > 32 && still.InsertsSinceRebuild() * 8 > still.LeafCount()) still.Rebuild();
  AabbTree& moving = trees_[kMoving];
  if (moving.InsertsSinceRebuild() > 32 && moving.InsertsSinceRebuild() * 2 > moving.LeafCount()) moving.Rebuild();
}

Shape PhysicsWorld::BuildEntryShape(Entry& e, Bounds& bounds) const {
  const Transform& t = *e.transform;
  const Mat4& m = t.localToWorldMatrix();  // read first: the version below is the one of this pose
  e.builtVersion = t.version();
  e.builtKnown = e.collider->PackShapeFields(e.builtFields);
  return Sanitized(e.collider->BuildShape(m), bounds);
}

void PhysicsWorld::SyncEntry(int32_t slot, bool markMoved) {
  Entry& e = entries_[static_cast<size_t>(slot)];
  if (e.builtKnown && e.builtVersion == e.transform->version()) {
    ShapeFields now;
    if (e.collider->PackShapeFields(now) && now == e.builtFields) return;  // the same shape again
  }
  Bounds bounds;
  Shape s = BuildEntryShape(e, bounds);
  if (shapes::SameShape(s, e.shape)) return;
  const bool wasGround = e.ground;
  const Vec3 displacement = s.kind == e.shape.kind ? shapes::CenterOf(s) - shapes::CenterOf(e.shape) : Vec3{};
  e.shape = s;
  e.bounds = bounds;
  e.ground = s.IsGround();
  if (markMoved && e.settled) e.moved = true;
  if (wasGround != e.ground) {
    if (e.ground) grounds_.push_back(slot);
    else grounds_.erase(std::remove(grounds_.begin(), grounds_.end(), slot), grounds_.end());
  }
  PlaceInBroadPhase(e, slot, displacement);
}

void PhysicsWorld::SyncAll() {
  // Most colliders are found unchanged: the cost is reaching each one's Transform and fields, so
  // those of a few entries ahead are fetched while this one is compared.
  constexpr size_t kAhead = 6;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const Entry& ahead = entries_[i + kAhead];
      if (ahead.collider) {
        const char* t = reinterpret_cast<const char*>(ahead.transform);
        for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(t + at);
        __builtin_prefetch(ahead.collider);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.collider) + 64);
        __builtin_prefetch(ahead.object);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 64);
      }
    }
    Entry& e = entries_[i];
    if (!e.collider) continue;
    e.trigger = e.collider->ActsAsTrigger();
    e.layer = e.object->layer();
    SyncEntry(static_cast<int32_t>(i), true);
  }
  syncedFrame_ = Engine::HasCurrent() ? Engine::Current().clock().frameCount() : 0;
  syncedStep_ = steps_;
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

void PhysicsWorld::EnsureSynced() {
  const uint64_t frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount() : 0;
  if (autoSync_ || frame != syncedFrame_ || steps_ != syncedStep_) SyncAll();
  if (linksDirty_) RefreshBodyLinks();
  RebuildTreesIfWorthIt();
}

void PhysicsWorld::Resync(Collider& c) {
  if (c.world_ == this && c.slot_ >= 0) SyncEntry(c.slot_, true);
}

uint64_t PhysicsWorld::ChainOf(const Collider& c) const {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
  return h;
}

void PhysicsWorld::RefreshBodyLinks() {
  // A collider belongs to the nearest registered body on its object or above it.
  std::unordered_map<const SceneObject*, int32_t> owner;
  owner.reserve(bodyCount_ * 2);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRecord& r = bodies_[i];
    r.colliders.clear();
    if (r.body) owner.emplace(&r.body->gameObject(), static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.collider) continue;
    e.body = nullptr;
    e.bodySlot = -1;
    e.chain = ChainOf(*e.collider);
    if (owner.empty()) continue;
    for (const Transform* t = &e.collider->transform(); t; t = t->parent()) {
      auto it = owner.find(&t->gameObject());
      if (it == owner.end()) continue;
      e.bodySlot = it->second;
      e.body = bodies_[static_cast<size_t>(it->second)].body;
      bodies_[static_cast<size_t>(it->second)].colliders.push_back(static_cast<int32_t>(i));
      break;
    }
  }
  // Inertia stands in as that of a ball reaching the body's farthest collider.
  for (BodyRecord& r : bodies_) {
    if (!r.body) continue;
    Vec3 at = r.body->transform().position();
    float reach = 0.0f;
    for (int32_t s : r.colliders) {
      const Entry& e = entries_[static_cast<size_t>(s)];
      if (e.ground || e.shape.kind == ShapeKind::None) continue;
      reach = std::max(reach, (shapes::CenterOf(e.shape) - at).Length() + shapes::BoundingRadius(e.shape));
    }
    r.inertiaRadius = reach > 0.05f ? reach : 0.5f;
  }
  linksDirty_ = false;
  // Colliders that joined or left a body may belong in the other tree now.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].collider) PlaceInBroadPhase(entries_[i], static_cast<int32_t>(i));
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return nullptr;
  if (linksDirty_) RefreshBodyLinks();
  return entries_[static_cast<size_t>(c.slot_)].body;
}

bool PhysicsWorld::IsDynamic(const Entry& e) const noexcept { return e.body || e.character || e.moved; }

bool PhysicsWorld::SameOwner(const Entry& a, const Entry& b) const noexcept {
  if (a.object == b.object) return true;
  return a.body && a.body == b.body;
}

// ---------------------------------------------------------------------------------------------------
// Step and events

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  SyncAll();
  // Re-parenting can move a collider to another body; look again when any ancestry changed. Every
  // re-parenting changes the scene tree's version, so while that stays the same nothing needs a look.
  const uint64_t tree = Engine::HasCurrent() ? Engine::Current().scenes().treeVersion() : ~0ull;
  if (!linksDirty_ && bodyCount_ > 0 && (tree == ~0ull || tree != chainsCheckedAt_))
    for (const Entry& e : entries_)
      if (e.collider && ChainOf(*e.collider) != e.chain) {
        linksDirty_ = true;
        break;
      }
  chainsCheckedAt_ = tree;
  if (linksDirty_) RefreshBodyLinks();
  RebuildTreesIfWorthIt();
  // A few stale leaves get their place in the tree back each step (walking colliders make them).
  for (AabbTree& tree : trees_) tree.Optimize(4 + tree.LeafCount() / 128);
  IntegrateBodies(dt);
  GatherCandidates();
  ResolveContacts();
  FindTriggerPairs();
  FinishStepEvents();
  for (Entry& e : entries_) e.settled = e.collider != nullptr;
  ++steps_;
}

void PhysicsWorld::FinishStepEvents() {
  triggerPairs_.EndStep([this](ObjectId a, ObjectId b) { QueueEvent(detail::PhysicsEventKind::TriggerExit, a, b); });
  contactPairs_.EndStep([](ObjectId, ObjectId) {});
}

void PhysicsWorld::DeliverEvents() {
  if (pending_.empty()) return;
  // The batch is taken out first: callbacks may end pairs, which queues events for the next step.
  std::vector<detail::PhysicsEvent> batch;
  batch.swap(pending_);
  for (const detail::PhysicsEvent& e : batch) detail::DeliverEvent(e, false);
  if (pending_.empty()) {
    batch.clear();
    pending_.swap(batch);  // keep the buffer
  }
}

void PhysicsWorld::DeliverRemovalExits(const Collider& c) {
  const ObjectId id = c.Id();
  std::vector<detail::PhysicsEvent> mine;
  auto rest = std::stable_partition(pending_.begin(), pending_.end(),
                                    [id](const detail::PhysicsEvent& e) { return !(e.a == id || e.b == id); });
  mine.assign(rest, pending_.end());
  pending_.erase(rest, pending_.end());
  for (const detail::PhysicsEvent& e : mine) detail::DeliverEvent(e, true);
}

// ---------------------------------------------------------------------------------------------------
// Solid contacts for the character controller

void PhysicsWorld::SolidContacts(const Shape& shape, const Collider& self, std::vector<SolidContact>& out) {
  EnsureSynced();
  const int layer = self.gameObject().layer();
  const Transform& selfT = self.transform();
  Rigidbody* selfBody = self.world_ == this ? entries_[static_cast<size_t>(self.slot_)].body : nullptr;
  auto consider = [&](int32_t j) {
    const Entry& o = entries_[static_cast<size_t>(j)];
    if (o.collider == &self || o.collider->ActsAsTrigger()) return;
    if (!LayersCollide(layer, o.collider->gameObject().layer())) return;
    if (selfBody && o.body == selfBody) return;
    if (o.collider->transform().IsChildOf(selfT)) return;
    shapes::Contact c;
    if (shapes::Penetration(shape, o.shape, c)) out.push_back({c, o.collider});
  };
  scratch_.clear();
  QueryTrees(shapes::BoundsOf(shape), [this](int32_t j) {
    scratch_.push_back(j);
    return true;
  });
  // In slot order: the controller resolves its contacts in the order given, which must not depend on
  // the tree's shape.
  std::sort(scratch_.begin(), scratch_.end());
  for (int32_t j : scratch_) consider(j);
  for (int32_t g : grounds_) consider(g);
}

}  // namespace platform
