#pragma once
// FPSController: the player's look. Look input (Aim) moves a yaw/pitch target; every frame the view
// covers 1/delayMouse of the way to it, scaled by the time scale, so the view freezes while paused and
// turns slowly in slow motion. Zoomed, the scope sways (Noise) unless the player is steadying it (look
// input or Holdbreath fades the sway out). The rifle's recoil kick (Stun) is added to the pitch after
// the limits and decays by a twentieth per frame. The rig's start orientation (originalRotation) is the
// frame both angles are measured in; the level controller and the level-start camera replace it to face
// the player a new way. At start one of the alternative body models is shown, by level number parity.
// Relies on: the rig's CharacterMotor (jump, boost), the view Camera (its turn each frame is rotationDif,
// which the rifle lags behind), the level controller's level number. Never: reads input itself (the
// input controller calls Aim) and never moves the rig.
#include <vector>

#include "platform/core/quat.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Camera;
class CharacterMotor;
}  // namespace platform

namespace game {

class FPSController final : public platform::Behaviour {
 public:
  // --- Settings ---
  platform::Ref<platform::CharacterMotor> motor;            // found on the rig at start
  platform::Ref<platform::Camera> FPSCamera;                // the first camera below the rig when not set
  platform::Ref<platform::SceneObject> FPSmain;             // the object that turns; the rig when not set
  platform::Ref<platform::SceneObject> Character;           // the body model in use (chosen at start)
  std::vector<platform::Ref<platform::SceneObject>> Characters;  // alternative body models, one shown
  platform::Ref<platform::Camera> GunView;                  // the camera that draws the rifle model
  float sensitivityXMult = 1.0f;  // written by the rifle: zoomed or not
  float sensitivityYMult = 1.0f;
  float sensitivityX = 15.0f;     // degrees of target turn per unit of look input
  float sensitivityY = 15.0f;
  float minimumX = -360.0f;       // yaw limits, degrees
  float maximumX = 360.0f;
  float minimumY = -60.0f;        // pitch limits, degrees
  float maximumY = 60.0f;
  float delayMouse = 3.0f;        // each frame the view covers 1/delayMouse of the remaining turn (>= 1)
  float noiseX = 0.1f;            // scope sway strength per axis
  float noiseY = 0.1f;
  bool Noise = false;             // scope sway on (the rifle sets it while zoomed)
  float health = 1.0f;            // the player's health (the HUD's health bar reads it)
  platform::Ref<platform::SceneObject> animalDetection;  // trigger around the walking player

  // --- State ---
  platform::Vec2 mouseDirection;  // the last look input
  float rotationX = 0.0f;         // current yaw, degrees
  float rotationY = 0.0f;         // current pitch, degrees
  float rotationXtemp = 0.0f;     // target yaw, degrees
  float rotationYtemp = 0.0f;     // target pitch, degrees
  platform::Quat originalRotation;  // the rig's start orientation; yaw and pitch are relative to it
  float noisedeltaX = 0.0f;       // current sway offsets, degrees per frame
  float noisedeltaY = 0.0f;
  float stunY = 0.0f;             // recoil pitch, degrees
  float breathHolderValtarget = 1.0f;  // sway weight target, 0..1
  float breathHolderVal = 1.0f;        // sway weight now, 0..1
  platform::Vec3 direction;       // last walking input (the rifle rolls with its x)
  platform::Vec3 rotationDif;     // the camera's change of Euler angles since the previous frame, degrees
  platform::Vec3 lastRotation;    // the camera's Euler angles of the previous frame, degrees

  void Awake() override;
  void Start() override;
  void Update() override;

  // Look input for this frame; while it flows the scope sway fades out.
  void Aim(platform::Vec2 look);
  // Recoil: the pitch kick in degrees, decaying by a twentieth per frame.
  void Stun(float amount);
  // Shows or hides the rifle model (its camera).
  void HideGun(bool show);
  // Steadies the scope for 5 seconds of scaled time.
  platform::Routine Holdbreath();
  // Passes the jump button to the motor.
  void Jump(bool jump);
  // Sprint: the motor's speed multiplier, easing back to 1 over time.
  void Boost(float multiplier);
  // Wraps a once past +-360 and clamps to [min, max], degrees.
  [[nodiscard]] static float ClampAngle(float angle, float min, float max) noexcept;

  static void Describe(platform::TypeBuilder<FPSController>& t);

 private:
  [[nodiscard]] platform::Transform& Turned();
  bool warnedDelay_ = false;
};

}  // namespace game
