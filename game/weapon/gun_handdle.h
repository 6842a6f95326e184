#pragma once
// GunHanddle: the rifle holder on the player rig. Every rifle command of the HUD and the keys goes
// through it to the current rifle (fire, scope, zoom, reload, aim offset, holding breath, switching
// rifles). At start it gives every rifle the player's view camera and shows the first one.
// Relies on: Gun, the look controller's "Holdbreath" sequence. Never: fires or zooms on its own.
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Camera;
class ParticleSystem;
}  // namespace platform

namespace game {

class Gun;

class GunHanddle final : public platform::Behaviour {
 public:
  platform::Ref<platform::Camera> FPScamera;       // the player's view camera
  std::vector<platform::Ref<Gun>> Guns;            // every rifle below the holder when left empty
  int32_t GunIndex = 0;                            // the rifle in use
  platform::Ref<Gun> CurrentGun;                   // the rifle in use
  platform::Ref<platform::ParticleSystem> gunFire; // kept for content

  void Start() override;

  void Shoot();
  void Zoom();
  void ZoomToggle();
  // The HUD's scope slider (0..1) sets the zoom of an active rifle every frame.
  void ZoomAdjust(float value);
  void Reload();
  void OffsetAdjust(platform::Vec2 delta);
  void HoldBreath();
  // The next rifle, wrapping to the first.
  void SwitchGun();
  // Shows the rifle at `index` (and hides the others), while the view camera is on.
  void SwitchGun(int index);
  void Hide() {}

  static void Describe(platform::TypeBuilder<GunHanddle>& t);
};

}  // namespace game
