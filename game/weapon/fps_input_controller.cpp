#include "game/weapon/fps_input_controller.h"

#include "game/hud/ui_controller.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/gun_handdle.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/ui/slider.h"

namespace game {


void FPSInputController::Awake() {
  // Found at creation: the HUD reaches the rifle holder through this component from its first frame.
  if (!gunHanddle) gunHanddle = GetComponent<GunHanddle>();
  if (!FPSmotor) FPSmotor = GetComponent<FPSController>();
}

void FPSInputController::Start() { originalPos = transform().localPosition(); }

void FPSInputController::Update() {
  if (UIController::gamestart) TrackLookFinger();
  ReadKeys();
}

void FPSInputController::TrackLookFinger() {
  const platform::Input& input = engine()->input();
  const bool padHeld = input.GetButton(kLookPadButton);

  // 1. A finger that begins while the pad is held becomes the look finger.
  if (input.touchCount() > 0 && !canGetXY && padHeld) {
    for (const platform::Touch& touch : input.touches()) {
      if (touch.phase != platform::TouchPhase::Began) continue;
      canGetXY = true;
      mouseTouchId = touch.fingerId;
      break;
    }
  }
  // 2. Releasing the pad ends the look.
  if (!padHeld) {
    canGetXY = false;
    mouseX_ = 0.0f;
    mouseY_ = 0.0f;
  }
  // 3. The tracked finger's movement; a finger that vanished leaves the last input until the release.
  if (canGetXY) {
    if (const platform::Touch* touch = input.FindTouch(mouseTouchId)) {
      mouseX_ = touch->deltaPosition.x * sensitivityX;
      mouseY_ = touch->deltaPosition.y * sensitivityY;
    }
  } else {
    mouseX_ = 0.0f;
    mouseY_ = 0.0f;
  }
  // 4. Hand it to the look.
  if (FPSmotor) FPSmotor->Aim(platform::Vec2{mouseX_, mouseY_});
}

void FPSInputController::ReadKeys() {
  const platform::Input& input = engine()->input();
  using platform::Key;
  if (FPSmotor) {
    FPSmotor->Jump(input.GetButton("Jump"));
    if (input.GetKey(Key::LeftShift)) FPSmotor->Boost(1.4f);
  }
  GunHanddle* holder = gunHanddle.Get();
  if (!holder) return;
  if (input.GetKeyDown(Key::Space)) holder->Shoot();
  // The wheel turns the scope's zoom one step (one figure of the zoom text) a notch. The HUD's slider
  // drives the zoom every frame, so the step goes to the slider; without a HUD it goes to the rifle.
  const float wheel = input.GetAxis("Mouse ScrollWheel");
  if (wheel != 0.0f) {
    UIController* hud = UIController::instance.Get();
    platform::Slider* slider = hud ? hud->ScopeZoomSlider.Get() : nullptr;
    if (slider && hud->scopeActive) slider->SetValue(slider->value() + wheel * kWheelZoomPerAxis);
    else if (!slider) holder->ZoomAdjust(wheel < 0.0f ? -1.0f : 1.0f);
  }
  if (input.GetKeyDown(Key::R)) holder->Reload();
  if (input.GetKeyDown(Key::Q)) holder->SwitchGun();
  if (input.GetKeyDown(Key::Z)) holder->OffsetAdjust({0.0f, -1.0f});
  if (input.GetKeyDown(Key::X)) holder->OffsetAdjust({0.0f, 1.0f});
  if (input.GetKeyDown(Key::C)) holder->OffsetAdjust({-1.0f, 0.0f});
  if (input.GetKeyDown(Key::V)) holder->OffsetAdjust({1.0f, 0.0f});
}

void FPSInputController::Describe(platform::TypeBuilder<FPSInputController>& t) {
  t.Field("gunHanddle", &FPSInputController::gunHanddle)
      .Field("FPSmotor", &FPSInputController::FPSmotor)
      .Field("sensitivityX", &FPSInputController::sensitivityX)
      .Field("sensitivityY", &FPSInputController::sensitivityY)
      .Field("MoveJoystick", &FPSInputController::MoveJoystick)
      .Field("AimJoystick", &FPSInputController::AimJoystick)
      .Field("moveTouchController", &FPSInputController::moveTouchController)
      .Field("aimTouchController", &FPSInputController::aimTouchController)
      .Field("yAxisInvertMultiplier", &FPSInputController::yAxisInvertMultiplier)
      .Field("bobSpeed", &FPSInputController::bobSpeed)
      .Field("bobAmount", &FPSInputController::bobAmount);
}

}  // namespace game
