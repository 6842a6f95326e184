#pragma once
// Rigidbody: puts its object under simulation. Each physics step a non-kinematic body gets gravity
// (when useGravity), its accumulated forces and drag, moves by its velocity, and is pushed out of the
// solid colliders and grounds it sinks into, losing the velocity that drove it in (with a little bounce
// and friction). A kinematic body is moved only by its Transform or MovePosition / MoveRotation and
// pushes others without being pushed. The colliders on its object and below (down to the next body)
// belong to it. It is a Behaviour so that a disabled or inactive body leaves the simulation.
// Contacts do not turn a body; torque and angular velocity do.
#include <cstdint>

#include "platform/core/quat.h"
#include "platform/scene/behaviour.h"

namespace platform {

class PhysicsWorld;
template <class C>
class TypeBuilder;

enum class ForceMode {
  Force,           // mass × units/s², applied over the next step
  Acceleration,    // units/s², applied over the next step, ignoring mass
  Impulse,         // mass × units/s, applied at once at the next step
  VelocityChange,  // units/s, applied at once at the next step, ignoring mass
};

// Bits of Rigidbody::constraints (values as content files give them).
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

class Rigidbody final : public Behaviour {
 public:
  float mass = 1.0f;          // kg, > 0
  float drag = 0.0f;          // 1/s: fraction of the velocity lost per second
  float angularDrag = 0.05f;  // 1/s
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits, world axes
  float bounciness = 0.0f;    // 0..1: share of the incoming speed kept after an impact
  float friction = 0.6f;      // 0..1: how strongly contacts stop sliding
  float maxAngularVelocity = 7.0f;  // radians/s
  Vec3 velocity{};            // units/s, world
  Vec3 angularVelocity{};     // radians/s, world axes

  [[nodiscard]] float speed() const { return velocity.Length(); }  // units/s
  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Moves the body to `position` at the next step; a kinematic body carries others along with the
  // speed that implies.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Rigidbody>& t);
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;
  // Everything added since the last step, by mode; the step turns it into velocity.
  Vec3 force_{}, acceleration_{}, impulse_{}, velocityChange_{};
  Vec3 torque_{}, angularAcceleration_{}, angularImpulse_{}, angularVelocityChange_{};
  Vec3 movePosition_{};
  Quat moveRotation_{};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool warned_ = false;      // bad mass or a velocity that is not a number was reported
};

}  // namespace platform
