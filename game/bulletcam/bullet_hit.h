#pragma once
// BulletHit: the bullet-nose check of a camera that rides on a flying object. Every frame a ray of 2.5
// units looks ahead along the object's forward axis; the first time it meets something tagged "Flesh",
// the riding camera `cam` is let go: detached from its parent, its spin switched off, and removed a
// second of scaled time later. SpinningCamera is that spin: it turns its object about its own axes.
// Relies on: the physics rays, the scene manager's delayed removal. Never: damages anything.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class BulletHit final : public platform::Behaviour {
 public:
  static constexpr float kNoseRayLength = 2.5f;  // units
  static constexpr float kCamLingerSeconds = 1.0f;  // scaled time

  platform::Ref<platform::SceneObject> cam;               // the riding camera
  platform::Ref<platform::SceneObject> weaponBeahaviour;  // the object named "Sniper"; kept for content

  void Start() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<BulletHit>& t);

 private:
  bool released_ = false;
};

class SpinningCamera final : public platform::Behaviour {
 public:
  platform::Vec3 degreesPerSecond{0.0f, 90.0f, 0.0f};  // about the object's own axes, scaled time

  void Update() override;

  static void Describe(platform::TypeBuilder<SpinningCamera>& t);
};

}  // namespace game
