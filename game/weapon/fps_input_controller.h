#pragma once
// FPSInputController: turns the player's touches and keys into look and rifle commands. While the level
// has started, a finger that begins while the on-screen look pad ("RightTouchPad") is held is tracked,
// and its movement each frame, times the sensitivities, is the look input handed to the look controller;
// releasing the pad ends the tracking and the look input is exactly zero. On a desktop the keys jump,
// sprint, fire, zoom (mouse wheel), reload, switch rifles and nudge the aim offset.
// Relies on: the engine's input (touches, the virtual button, keys, axes), the look controller and the
// rifle holder on the same object, the HUD's "level started" flag. Never: turns the view itself.
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class FPSController;
class GunHanddle;

class FPSInputController final : public platform::Behaviour {
 public:
  // The wheel axis reads 0.1 a notch; a notch moves the zoom slider 0.1, one step of 1X..11X.
  static constexpr float kWheelZoomPerAxis = 1.0f;
  static constexpr const char* kLookPadButton = "RightTouchPad";

  platform::Ref<GunHanddle> gunHanddle;  // found on the same object
  platform::Ref<FPSController> FPSmotor; // found on the same object
  float sensitivityX = 1.0f;             // look input per pixel of finger movement
  float sensitivityY = 1.0f;
  int32_t mouseTouchId = 0;              // the finger being tracked
  bool canGetXY = false;                 // a finger is being tracked
  // Kept for content; the logic does not read them.
  platform::Ref<platform::SceneObject> MoveJoystick, AimJoystick, moveTouchController, aimTouchController;
  float yAxisInvertMultiplier = 1.0f;
  float bobSpeed = 5.0f;
  float bobAmount = 0.1f;
  float timer = 0.0f;
  platform::Vec3 originalPos;            // the local position at start

  // The current look input.
  [[nodiscard]] float MouseX() const noexcept { return mouseX_; }
  [[nodiscard]] float MouseY() const noexcept { return mouseY_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<FPSInputController>& t);

 private:
  void TrackLookFinger();
  void ReadKeys();
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
};

}  // namespace game
