#pragma once
// Position, rotation and scale of a SceneObject relative to its parent, with the world pose derived
// lazily (a change marks the subtree stale; the next read recomputes). Children keep their order.
#include <cstdint>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/scene/component.h"

namespace platform {

class Transform final : public Component {
 public:
  // Local pose (relative to the parent).
  [[nodiscard]] const Vec3& localPosition() const noexcept { return localPosition_; }
  [[nodiscard]] const Quat& localRotation() const noexcept { return localRotation_; }
  [[nodiscard]] const Vec3& localScale() const noexcept { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }  // degrees
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // World pose.
  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;
  [[nodiscard]] Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  // The local position / rotation that puts this transform at a world position / rotation under its
  // parent as it stands now: for moves that must go on riding a moving parent (a tween toward a point
  // of the parent's rig, given in world space).
  [[nodiscard]] Vec3 LocalPositionFor(const Vec3& world) const;
  [[nodiscard]] Quat LocalRotationFor(const Quat& world) const;
  [[nodiscard]] Vec3 eulerAngles() const { return rotation().EulerAngles(); }  // degrees
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
  [[nodiscard]] const Mat4& localToWorldMatrix() const;
  // Changes whenever the world pose may have changed (this transform's or an ancestor's local pose, or
  // its parent): a reader that remembers the number it saw can skip re-reading an unchanged pose.
  [[nodiscard]] uint32_t version() const noexcept { return version_; }
  [[nodiscard]] const Mat4& worldToLocalMatrix() const;  // kept until the world pose changes

  [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::Forward(); }
  [[nodiscard]] Vec3 right() const { return rotation() * Vec3::Right(); }
  [[nodiscard]] Vec3 up() const { return rotation() * Vec3::Up(); }

  [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
  [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const { return Quat::Inverse(rotation()) * world; }

  enum class Space { Self, World };
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Turns so that forward points at the target, up as close to worldUp as possible.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::Up());
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) { LookAt(target.position(), worldUp); }

  // Hierarchy. With worldPositionStays the world pose is kept; otherwise the local pose is kept.
  [[nodiscard]] Transform* parent() const noexcept { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int i) const noexcept;
  [[nodiscard]] const std::vector<Transform*>& children() const noexcept { return children_; }
  [[nodiscard]] int GetSiblingIndex() const noexcept;
  [[nodiscard]] Transform& root() noexcept;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;  // true for itself too
  // Direct or deeper descendant by name ("a/b" walks a path of direct children).
  [[nodiscard]] Transform* Find(const std::string& nameOrPath) const;
  [[nodiscard]] Transform* FindDeep(const std::string& name) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SceneManager;
  void MarkDirty() const noexcept;
  void DetachFromParent() noexcept;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  // Bumped each time the transform turns stale; a stale one was bumped after the last read of its
  // matrix, so two equal numbers around a read mean the same world pose.
  mutable uint32_t version_ = 0;
  mutable Mat4 inverse_;
  mutable uint32_t inverseVersion_ = 0;
  mutable bool inverseKnown_ = false;
};

}  // namespace platform
