// PhysicsWorld's simulation step: integrating bodies, resolving their contacts, finding trigger pairs.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_tests.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

constexpr float kMinMass = 1e-4f;          // kg: lighter bodies are treated as this light
constexpr float kBounceThreshold = 1.0f;   // units/s: slower impacts never bounce (no jitter at rest)
constexpr int kContactPasses = 4;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zeroes the components of v along the frozen axes (bit 1 for x, 2 for y, 4 for z after shifting).
Vec3 Unfrozen(Vec3 v, int frozenBits) {
  if (frozenBits & 1) v.x = 0.0f;
  if (frozenBits & 2) v.y = 0.0f;
  if (frozenBits & 4) v.z = 0.0f;
  return v;
}
int FrozenPosition(const Rigidbody& b) { return (b.constraints >> 1) & 7; }
int FrozenRotation(const Rigidbody& b) { return (b.constraints >> 4) & 7; }

float SafeMass(Rigidbody& b, bool& warned) {
  if (b.mass >= kMinMass && std::isfinite(b.mass)) return b.mass;
  if (!warned)
    LogWarning("Rigidbody on \"%s\": mass %g is not a positive number; it moves as %g kg", b.name().c_str(),
               static_cast<double>(b.mass), static_cast<double>(kMinMass));
  warned = true;
  return kMinMass;
}

}  // namespace

void PhysicsWorld::IntegrateBodies(float dt) {
  for (BodyRecord& rec : bodies_) {
    if (!rec.body) continue;
    Rigidbody& b = *rec.body;
    rec.offset = {};
    if (!Finite(b.velocity) || !Finite(b.angularVelocity)) {
      if (!b.warned_)
        LogWarning("Rigidbody on \"%s\": its velocity is not a number; it is stopped", b.name().c_str());
      b.warned_ = true;
      b.velocity = {};
      b.angularVelocity = {};
    }
    Transform& t = b.transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    Vec3 newPos = pos;
    Quat newRot = rot;
    if (b.isKinematic) {
      if (b.hasMovePosition_) {
        b.velocity = (b.movePosition_ - pos) / dt;
        newPos = b.movePosition_;
      }
      if (b.hasMoveRotation_) newRot = b.moveRotation_;
    } else {
      const float mass = SafeMass(b, b.warned_);
      Vec3 v = b.velocity;
      v += (b.force_ / mass + b.acceleration_ + (b.useGravity ? gravity_ : Vec3{})) * dt;
      v += b.impulse_ / mass + b.velocityChange_;
      v *= Clamp01(1.0f - b.drag * dt);
      const float inertia = 0.4f * mass * rec.inertiaRadius * rec.inertiaRadius;
      Vec3 w = b.angularVelocity;
      w += (b.torque_ / inertia + b.angularAcceleration_) * dt;
      w += b.angularImpulse_ / inertia + b.angularVelocityChange_;
      w *= Clamp01(1.0f - b.angularDrag * dt);
      w = Vec3::ClampMagnitude(w, std::fmax(b.maxAngularVelocity, 0.0f));
      v = Unfrozen(v, FrozenPosition(b));
      w = Unfrozen(w, FrozenRotation(b));
      b.velocity = v;
      b.angularVelocity = w;
      newPos = b.hasMovePosition_ ? b.movePosition_ : pos + v * dt;
      // Frozen axes keep their coordinate whatever moved them.
      const int fp = FrozenPosition(b);
      if (fp & 1) newPos.x = pos.x;
      if (fp & 2) newPos.y = pos.y;
      if (fp & 4) newPos.z = pos.z;
      const float speed = w.Length();
      if (b.hasMoveRotation_) newRot = b.moveRotation_;
      else if (speed > 0.0f) newRot = (Quat::AngleAxis(speed * dt * kRad2Deg, w / speed) * rot).Normalized();
      for (int32_t s : rec.colliders) {
        Entry& e = entries_[static_cast<size_t>(s)];
        e.sweepFrom = shapes::CenterOf(e.shape);
      }
    }
    b.force_ = b.acceleration_ = b.impulse_ = b.velocityChange_ = {};
    b.torque_ = b.angularAcceleration_ = b.angularImpulse_ = b.angularVelocityChange_ = {};
    b.hasMovePosition_ = b.hasMoveRotation_ = false;
    if (!(newPos == pos)) t.SetPosition(newPos);
    if (!(newRot == rot)) t.SetRotation(newRot);
  }
  // Every body's colliders follow (a body on a moving parent moves too).
  for (BodyRecord& rec : bodies_)
    if (rec.body)
      for (int32_t s : rec.colliders) SyncEntry(s, true);
}

void PhysicsWorld::MoveBodyShapes(BodyRecord& rec, const Vec3& delta) {
  rec.offset += delta;
  for (int32_t s : rec.colliders) {
    Entry& e = entries_[static_cast<size_t>(s)];
    shapes::Translate(e.shape, delta);
    e.builtKnown = false;  // no longer what the Transform says: the next sync rebuilds it
    e.bounds.min += delta;
    e.bounds.max += delta;
  }
}

void PhysicsWorld::ResolveContact(BodyRecord& rec, int32_t self, int32_t other, const shapes::Contact& c) {
  Rigidbody& a = *rec.body;
  Entry& se = entries_[static_cast<size_t>(self)];
  Entry& oe = entries_[static_cast<size_t>(other)];
  Rigidbody* b = oe.body != &a ? oe.body : nullptr;
  const bool bDynamic = b && !b->isKinematic;
  BodyRecord* recB = bDynamic ? &bodies_[static_cast<size_t>(oe.bodySlot)] : nullptr;
  const float invA = 1.0f / SafeMass(a, a.warned_);
  const float invB = bDynamic ? 1.0f / SafeMass(*b, b->warned_) : 0.0f;
  const Vec3 vB = b ? b->velocity : Vec3{};
  const Vec3 n = c.normal;

  if (contactPairs_.Mark(self, other, se.id, oe.id) == detail::PairTracker::Touch::Entered) {
    detail::PhysicsEvent e;
    e.kind = detail::PhysicsEventKind::CollisionEnter;
    e.a = se.id;
    e.b = oe.id;
    e.point = c.point;
    e.normal = n;
    e.relativeVelocity = a.velocity - vB;
    pending_.push_back(e);
  }

  // Separate: each side moves by its share of the overlap (static and kinematic sides do not move).
  const float share = invA / (invA + invB);
  MoveBodyShapes(rec, Unfrozen(n * (c.depth * share), FrozenPosition(a)));
  if (recB) MoveBodyShapes(*recB, Unfrozen(n * (-c.depth * (1.0f - share)), FrozenPosition(*b)));

  // Stop the approach along the normal (with bounce for hard impacts), then friction along the surface.
  Vec3 rel = a.velocity - vB;
  const float vn = Vec3::Dot(rel, n);
  if (vn >= 0.0f) return;
  float e = 0.0f;
  if (-vn > kBounceThreshold) e = Clamp01(std::fmax(a.bounciness, b ? b->bounciness : 0.0f));
  const float j = -(1.0f + e) * vn / (invA + invB);
  a.velocity += n * (j * invA);
  if (bDynamic) b->velocity -= n * (j * invB);
  rel = a.velocity - (b ? b->velocity : Vec3{});
  Vec3 vt = rel - n * Vec3::Dot(rel, n);
  const float vtLen = vt.Length();
  if (vtLen > 1e-6f) {
    const float mu = Clamp01(bDynamic ? 0.5f * (a.friction + b->friction) : a.friction);
    const float applied = std::fmin(vtLen / (invA + invB), mu * j);
    const Vec3 f = vt * (-applied / vtLen);
    a.velocity += f * invA;
    if (bDynamic) b->velocity -= f * invB;
  }
  a.velocity = Unfrozen(a.velocity, FrozenPosition(a));
  if (bDynamic) b->velocity = Unfrozen(b->velocity, FrozenPosition(*b));
}

void PhysicsWorld::GatherCandidates() {
  // Every overlapping pair with a moving side, found once per step; contacts and triggers share them.
  // A moving collider takes part with its fat box, stretched over the path of a fast body.
  //
  // The pairs follow from these boxes, which side of each moves and the trees' leaves alone: a step in
  // which none of them changed (a herd standing at its waypoints) has the last step's pairs and lists.
  const size_t n = entries_.size();
  const uint64_t leafChanges[2] = {trees_[kStill].LeafChanges(), trees_[kMoving].LeafChanges()};
  bool same = pairsKnown_ && stepBoxes_.size() == n && leafChanges[0] == pairsLeafChanges_[0] &&
              leafChanges[1] == pairsLeafChanges_[1];
  stepBoxes_.resize(n);
  stepMoving_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[i];
    Bounds q = Bounds::Empty();
    uint8_t moves = 0;
    const bool takesPart = e.collider && !e.ground && e.shape.kind != ShapeKind::None;
    if (takesPart && !IsDynamic(e)) {
      q = e.bounds;
    } else if (takesPart) {
      q = FatBoundsOf(e);
      if (e.body && !e.body->isKinematic) {
        const float r = shapes::BoundingRadius(e.shape);
        q.Encapsulate(Bounds{e.sweepFrom - Vec3{r, r, r}, e.sweepFrom + Vec3{r, r, r}});
      }
      moves = 1;
    }
    Bounds& was = stepBoxes_[i];
    if (same && (stepMoving_[i] != moves || !(was.min == q.min) || !(was.max == q.max))) same = false;
    was = q;
    stepMoving_[i] = moves;
  }
  pairsKnown_ = true;
  pairsLeafChanges_[0] = leafChanges[0];
  pairsLeafChanges_[1] = leafChanges[1];
  if (same) return;
  // Few moving colliders: a tree search each is cheapest. Many (a herd whose hit zones all move): one
  // sweep over everything costs less than hundreds of searches.
  size_t moving = 0, taking = 0;
  for (size_t i = 0; i < n; ++i) {
    moving += stepMoving_[i];
    taking += stepBoxes_[i].IsEmpty() ? 0 : 1;
  }
  if (moving * 6 > taking) {
    sweep_.Find(stepBoxes_, stepMoving_, stepPairs_);
  } else {
    stepPairs_.clear();
    for (size_t i = 0; i < n; ++i) {
      if (!stepMoving_[i]) continue;
      const int32_t self = static_cast<int32_t>(i);
      const Bounds& myLeaf = FatBoundsOf(entries_[i]);
      const size_t first = stepPairs_.size();
      QueryTrees(stepBoxes_[i], [&](int32_t j) {
        // A pair of two moving colliders is kept by the first whose search reached the other.
        if (j == self) return true;
        if (stepMoving_[static_cast<size_t>(j)] && j < self && stepBoxes_[static_cast<size_t>(j)].Intersects(myLeaf))
          return true;
        stepPairs_.push_back({self, j});
        return true;
      });
      // Each search's pairs in slot order: events and contact pushes follow this order, which must not
      // depend on the tree's shape.
      std::sort(stepPairs_.begin() + static_cast<std::ptrdiff_t>(first), stepPairs_.end(),
                [](const detail::SweepAndPrune::Pair& x, const detail::SweepAndPrune::Pair& y) { return x.b < y.b; });
    }
  }
  // Each moving side's list of what it may touch, laid out slot by slot.
  candBegin_.assign(n + 1, 0);
  for (const auto& p : stepPairs_) {
    if (stepMoving_[static_cast<size_t>(p.a)]) ++candBegin_[static_cast<size_t>(p.a) + 1];
    if (stepMoving_[static_cast<size_t>(p.b)]) ++candBegin_[static_cast<size_t>(p.b) + 1];
  }
  for (size_t i = 0; i < n; ++i) candBegin_[i + 1] += candBegin_[i];
  candEnd_.assign(candBegin_.begin(), candBegin_.end() - 1);
  candidates_.resize(candBegin_[n]);
  for (const auto& p : stepPairs_) {
    if (stepMoving_[static_cast<size_t>(p.a)]) candidates_[candEnd_[static_cast<size_t>(p.a)]++] = p.b;
    if (stepMoving_[static_cast<size_t>(p.b)]) candidates_[candEnd_[static_cast<size_t>(p.b)]++] = p.a;
  }
}

void PhysicsWorld::ResolveContacts() {
  std::vector<int32_t> active;  // bodies that touched something in the last pass
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].body && !bodies_[i].body->isKinematic) active.push_back(static_cast<int32_t>(i));
  std::vector<int32_t> next;
  for (int pass = 0; pass < kContactPasses && !active.empty(); ++pass) {
    next.clear();
    for (int32_t bi : active) {
      BodyRecord& rec = bodies_[static_cast<size_t>(bi)];
      bool touched = false;
      for (size_t k = 0; k < rec.colliders.size(); ++k) {
        const int32_t self = rec.colliders[k];
        const Entry& se = entries_[static_cast<size_t>(self)];
        if (se.trigger || se.shape.kind == ShapeKind::None || se.ground) continue;
        const int selfLayer = se.layer;
        auto consider = [&](int32_t other) {
          const Entry& s2 = entries_[static_cast<size_t>(self)];
          const Entry& oe = entries_[static_cast<size_t>(other)];
          if (oe.trigger || SameOwner(s2, oe)) return;
          if (!LayersCollide(selfLayer, oe.layer)) return;
          shapes::Contact c;
          if (!shapes::Penetration(s2.shape, oe.shape, c)) return;
          touched = true;
          ResolveContact(rec, self, other, c);
        };
        for (uint32_t c = candBegin_[static_cast<size_t>(self)]; c < candEnd_[static_cast<size_t>(self)]; ++c)
          consider(candidates_[c]);
        for (int32_t g : grounds_) consider(g);
      }
      if (touched) next.push_back(bi);
    }
    active.swap(next);
  }
  // The pushes become Transform moves; the colliders are then re-read from their Transforms.
  for (BodyRecord& rec : bodies_) {
    if (!rec.body || rec.offset == Vec3{}) continue;
    Transform& t = rec.body->transform();
    t.SetPosition(t.position() + rec.offset);
    rec.offset = {};
    for (int32_t s : rec.colliders) SyncEntry(s, true);
  }
}

bool PhysicsWorld::SweptShapeOf(const Entry& e, Shape& out) const {
  // Fast bodies are swept: a ball of the collider's size moving from where the step started.
  if (!e.body || e.body->isKinematic) return false;
  const Vec3 center = shapes::CenterOf(e.shape);
  const float radius = shapes::BoundingRadius(e.shape);
  if ((center - e.sweepFrom).Length() <= 0.5f * radius) return false;
  out = Shape::Of(Capsule{e.sweepFrom, center, radius});
  return true;
}

void PhysicsWorld::FindTriggerPairs() {
  Shape swept;
  for (const auto& p : stepPairs_) {
    const Entry& a = entries_[static_cast<size_t>(p.a)];
    const Entry& b = entries_[static_cast<size_t>(p.b)];
    if (SweptShapeOf(a, swept)) TestTriggerPair(p.a, p.b, &swept);
    else if (SweptShapeOf(b, swept)) TestTriggerPair(p.b, p.a, &swept);
    else TestTriggerPair(p.a, p.b, nullptr);
  }
  // Grounds are outside the sweep: each moving collider tests them.
  for (size_t ii = 0; ii < entries_.size(); ++ii) {
    if (!stepMoving_[ii] || grounds_.empty()) continue;
    const Entry& e = entries_[ii];
    const bool sweeps = SweptShapeOf(e, swept);
    for (int32_t g : grounds_) TestTriggerPair(static_cast<int32_t>(ii), g, sweeps ? &swept : nullptr);
  }
}

void PhysicsWorld::TestTriggerPair(int32_t i, int32_t j, const Shape* swept) {
  const Entry& a = entries_[static_cast<size_t>(i)];
  const Entry& b = entries_[static_cast<size_t>(j)];
  if (!a.trigger && !b.trigger) return;
  if (SameOwner(a, b)) return;
  if (!LayersCollide(a.layer, b.layer)) return;
  // Most candidate pairs (fat boxes touching, a zone over the ground) are well apart: their boxes say so.
  bool overlap = !shapes::CertainlyApart(a.shape, a.bounds, b.shape, b.bounds) && shapes::Overlaps(a.shape, b.shape);
  if (!overlap && swept) {
    if (b.ground) {
      // Along the path of the sweep: a ray from where it started to where it is.
      const Vec3 to = shapes::CenterOf(a.shape);
      const Vec3 d = to - a.sweepFrom;
      const float len = d.Length();
      float t;
      Vec3 n;
      overlap = len > 0.0f && shapes::Raycast(b.shape, a.sweepFrom, d / len, len, t, n);
    } else {
      overlap = shapes::Overlaps(*swept, b.shape);
    }
  }
  if (!overlap) return;
  switch (triggerPairs_.Mark(i, j, a.id, b.id)) {
    case detail::PairTracker::Touch::Entered: QueueEvent(detail::PhysicsEventKind::TriggerEnter, a.id, b.id); break;
    case detail::PairTracker::Touch::Stayed: QueueEvent(detail::PhysicsEventKind::TriggerStay, a.id, b.id); break;
    case detail::PairTracker::Touch::AlreadyThisStep: break;
  }
}

}  // namespace platform
