#pragma once
// gunstate: the rifle configuration of the gameplay scene. At start it hides every rifle model and skin,
// then shows the rifle and skin chosen in the menu (weaponselection::gunumber / skinnumber, 1-based),
// places the view camera rig at that rifle's camera pose and copies the rifle's statistics (bullet,
// fire rate, bolt time, magazine, muzzle flash) into the scene's one Gun. Raising the scope moves the
// camera rig to the rifle's zoom pose (ZoomIn); lowering it moves it back (ZoomOut).
// Relies on: the tween module for the camera moves. Never: persists anything, and never changes the
// menu's selection except in the debug override.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class ParticleSystem;
template <class S>
class StructBuilder;
}  // namespace platform

namespace game {

class Gun;

class gunstate final : public platform::Behaviour {
 public:
  // One rifle of the menu's list: its models, skins, camera poses and statistics.
  struct SniperManager {
    platform::Ref<platform::SceneObject> gunSmall;                   // the small display model
    std::vector<platform::Ref<platform::SceneObject>> gunSmallSkins;  // one per skin
    platform::Ref<platform::SceneObject> gunBig;                     // the first-person model
    std::vector<platform::Ref<platform::SceneObject>> gunBigSkins;    // one per skin, same order
    platform::Ref<platform::SceneObject> cameraAngle;      // camera pose with the scope down
    platform::Ref<platform::SceneObject> zoomCameraAngle;  // camera pose with the scope up
    float fireRate = 0.2f;   // seconds between shots
    float boltTime = 0.35f;  // normalized bolt-clip time of the case ejection
    int32_t clipSize = 30;   // magazine capacity
    platform::Prefab bullet;                          // the bullet template
    platform::Ref<platform::ParticleSystem> particle;  // muzzle flash
    platform::Ref<platform::SceneObject> shootPos;     // muzzle point

    static void Describe(platform::StructBuilder<SniperManager>& b);
  };

  platform::Ref<platform::SceneObject> viewCam;  // the camera rig placed per rifle
  std::vector<SniperManager> snipers;            // one per rifle, in menu order
  SniperManager assultRifle;                     // an extra entry
  platform::Ref<Gun> gunqualties;                // the rifle component that takes the statistics
  int32_t gunselect = 1;                         // test override of the rifle number (with debug)
  platform::Ref<platform::SceneObject> breath_hide;  // kept for content
  platform::Ref<platform::SceneObject> controller;   // the HUD's object; kept for content
  bool debug = false;                            // use gunselect instead of the menu's choice

  void Start() override;

  // Shows the entry's model and chosen skin, places the camera rig and configures the rifle.
  void ChangeGun(const SniperManager& gun);
  void ChangeToAssult() { ChangeGun(assultRifle); }
  // Moves the camera rig to the selected rifle's zoom pose (world space, 0.25 s).
  void ZoomIn();
  // Moves the camera rig back to the selected rifle's camera pose (local space, 0.25 s).
  void ZoomOut();
  // The selected rifle's muzzle point (null before a rifle is selected).
  [[nodiscard]] platform::SceneObject* GunFirePos() const { return selected_.shootPos.Get(); }
  [[nodiscard]] const SniperManager& selected() const noexcept { return selected_; }

  static void Describe(platform::TypeBuilder<gunstate>& t);

 private:
  SniperManager selected_;
};

}  // namespace game
