/*
 * Keeps a tree of poses in which only local position, rotation and scale are stored as truth.
 * Setters mark the subtree stale, and the next matrix read rebuilds the world matrix from the
 * parents down. World position comes from that cached matrix, while world rotation and scale walk
 * the parent chain on each call. World-space setters convert to local values under the current
 * parent and then use the local setters.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

namespace platform {

void Transform::MarkDirty() const noexcept {
  // Invariant: a stale transform's whole subtree is stale, so a stale node needs no walk.
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  for (const Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = q.Normalized(); MarkDirty(); }
void Transform::SetLocalScale(const Vec3& s) { localScale_ = s; MarkDirty(); }

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion refreshes stale ancestors first, so a fresh node never sits below a stale one;
    // MarkDirty's early return relies on this.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
  const Mat4& m = localToWorldMatrix();  // first: the version below is the one of this pose
  // The flag is needed because both version numbers start at 0: a transform that was never changed
  // would otherwise pass for one with a computed inverse.
  if (!inverseKnown_ || inverseVersion_ != version_) {
    inverse_ = m.Inverse();
    inverseVersion_ = version_;
    inverseKnown_ = true;
  }
  return inverse_;
}

Vec3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis and ignores rotations: local x scale 2 under a parent's 3 gives 6.
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Vec3 Transform::LocalPositionFor(const Vec3& world) const {
  return parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::LocalRotationFor(const Quat& world) const {
  return parent_ ? Quat::Inverse(parent_->rotation()) * world : world;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(LocalPositionFor(p)); }

void Transform::SetRotation(const Quat& q) { SetLocalRotation(LocalRotationFor(q)); }

void Transform::Translate(const Vec3& delta, Space space) {
  // A Self delta is turned by the world rotation but not scaled, so its length stays in world
  // units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  Quat r = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; the World case multiplies on the
  // left, about the world's axes.
  if (space == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  // Swings the offset from the point, so the distance to it is kept. Moving does not alter
  // rotation(), so the next line still reads the old orientation.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // Compares the squared length: within about 1e-6 units there is no usable direction, and the
  // rotation stays as it was.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::GetChild(int i) const noexcept {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const noexcept {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

Transform& Transform::root() noexcept {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // Each pass matches one path part among the direct children of cur. The <= lets the empty part
  // after a trailing slash count: "a/" looks for a child of "a" with an empty name.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (const Transform* c : cur->children_)
      if (c->gameObject().name() == part) { next = c; break; }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::FindDeep(const std::string& name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over the second child itself.
    if (Transform* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

void Transform::DetachFromParent() noexcept {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Keeps the order of the remaining siblings. Nothing is marked stale here; that is left to the
  // caller.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose must be read before detaching, while the old parent chain still defines it.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = (Quat::Inverse(parent_->rotation()) * wr).Normalized();
      Vec3 ps = parent_->lossyScale();
      // Divides out the new parent's scale: world 6 under a parent's 3 gives local 2. An axis
      // where the parent's scale is 0 takes the world value, avoiding a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // MarkDirty does nothing on a stale node, so the flag is cleared first to make sure the version
  // rises and the children are reached.
  dirty_ = false;
  MarkDirty();
  gameObject().scene().manager().OnParentChanged(gameObject());
}

}  // namespace platform
