#include "game/weapon/fps_controller.h"

#include <cmath>

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"

namespace game {

namespace {
// After the level controller, whose set-up reads the level number this start uses.
constexpr int kExecutionOrder = 10;

// The level number the level controller is playing (0 without one).
int CurrentLevelNumber() { return GameManager::instance ? GameManager::instance->currentLevelData : 0; }
}  // namespace

void FPSController::Awake() {
  // Taken at creation, so that the level controller's set-up (which may run first) can replace it.
  originalRotation = transform().localRotation();
}

void FPSController::Start() {
  if (!FPSCamera) FPSCamera = GetComponentInChildren<platform::Camera>();
  if (!motor) motor = GetComponent<platform::CharacterMotor>();
  if (auto* body = GetComponent<platform::Rigidbody>()) body->constraints |= platform::RigidbodyConstraints::FreezeRotation;

  // One body model is shown: the level number's parity picks it. A list of one model always shows it.
  for (const auto& c : Characters)
    if (c) c->SetActive(false);
  if (!Characters.empty()) {
    const int parity = ((CurrentLevelNumber() % 2) + 2) % 2;
    const size_t index = static_cast<size_t>(parity) % Characters.size();
    Character = Characters[index];
    if (Character) Character->SetActive(true);
  } else {
    platform::LogWarning("%s: FPSController has no body models in \"Characters\"; none is shown", name().c_str());
  }
  if (FPSCamera) lastRotation = FPSCamera->transform().eulerAngles();
}

platform::Transform& FPSController::Turned() { return FPSmain ? FPSmain->transform() : transform(); }

void FPSController::Update() {
  const platform::Clock& clock = engine()->clock();
  const float timeScale = clock.timeScale();

  // 1. A boost eases back to normal speed.
  if (motor) motor->speedMultiplier += (1.0f - motor->speedMultiplier) * clock.deltaTime();

  // 2. The recoil kick decays by a twentieth per frame.
  stunY -= stunY / 20.0f;

  // 3. Scope sway: a slow random drift, frozen while paused.
  if (Noise) {
    const auto t = static_cast<float>(clock.time());
    platform::Random& random = platform::Random::Global();
    const auto r1 = static_cast<float>(random.Range(-10, 10));
    const auto r2 = static_cast<float>(random.Range(-10, 10));
    noisedeltaX += timeScale * (noiseX * (std::cos(t) * r1 / 5.0f) - noisedeltaX) / 100.0f;
    noisedeltaY += timeScale * (noiseY * (std::sin(t) * r2 / 5.0f) - noisedeltaY) / 100.0f;
  } else {
    noisedeltaX = 0.0f;
    noisedeltaY = 0.0f;
  }

  // 4. The look input and the sway move the targets.
  rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
  rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;

  // 5. The view covers a share of the way to the targets.
  float delay = delayMouse;
  if (!(delay > 0.0f)) {
    if (!warnedDelay_) {
      platform::LogWarning("%s: FPSController \"delayMouse\" is %g; it must be above 0, the view follows at once",
                           name().c_str(), static_cast<double>(delayMouse));
      warnedDelay_ = true;
    }
    delay = 1.0f;
  }
  rotationX += (rotationXtemp - rotationX) / delay * timeScale;
  rotationY += (rotationYtemp - rotationY) / delay * timeScale;

  // 6. A full turn snaps back to straight ahead.
  if (rotationX >= 360.0f || rotationX <= -360.0f) {
    rotationX = 0.0f;
    rotationXtemp = 0.0f;
  }

  // 7. Limits: the pitch target is held at the limit so that a reversed drag answers at once.
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

  // 8. Turn: yaw about up, then pitch (with the recoil on top) about left.
  const platform::Quat yaw = platform::Quat::AngleAxis(rotationX, platform::Vec3::Up());
  const platform::Quat pitch = platform::Quat::AngleAxis(rotationY + stunY, platform::Vec3{-1.0f, 0.0f, 0.0f});
  Turned().SetLocalRotation(originalRotation * yaw * pitch);

  // 9. The sway weight follows its target.
  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;

  // 10. How far the camera turned this frame (the rifle lags behind it).
  if (FPSCamera) {
    const platform::Vec3 now = FPSCamera->transform().eulerAngles();
    rotationDif = now - lastRotation;
    lastRotation = now;
  }
}

void FPSController::Aim(platform::Vec2 look) {
  mouseDirection = look;
  breathHolderValtarget = 0.0f;
}

void FPSController::Stun(float amount) { stunY = amount; }

void FPSController::HideGun(bool show) {
  if (GunView) GunView->SetEnabled(show);
}

platform::Routine FPSController::Holdbreath() {
  breathHolderValtarget = 0.0f;
  co_await platform::WaitForSeconds{5.0f};
  breathHolderValtarget = 1.0f;
}

void FPSController::Jump(bool jump) {
  if (motor) motor->inputJump = jump;
}

void FPSController::Boost(float multiplier) {
  if (motor) motor->speedMultiplier = multiplier;
}

float FPSController::ClampAngle(float angle, float min, float max) noexcept {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return platform::Clamp(angle, min, max);
}

void FPSController::Describe(platform::TypeBuilder<FPSController>& t) {
  t.Order(kExecutionOrder);
  t.Field("motor", &FPSController::motor)
      .Field("FPSCamera", &FPSController::FPSCamera)
      .Field("FPSmain", &FPSController::FPSmain)
      .Field("Character", &FPSController::Character)
      .Field("Characters", &FPSController::Characters)
      .Field("GunView", &FPSController::GunView)
      .Field("sensitivityXMult", &FPSController::sensitivityXMult)
      .Field("sensitivityYMult", &FPSController::sensitivityYMult)
      .Field("sensitivityX", &FPSController::sensitivityX)
      .Field("sensitivityY", &FPSController::sensitivityY)
      .Field("minimumX", &FPSController::minimumX)
      .Field("maximumX", &FPSController::maximumX)
      .Field("minimumY", &FPSController::minimumY)
      .Field("maximumY", &FPSController::maximumY)
      .Field("delayMouse", &FPSController::delayMouse)
      .Field("noiseX", &FPSController::noiseX)
      .Field("noiseY", &FPSController::noiseY)
      .Field("Noise", &FPSController::Noise)
      .Field("health", &FPSController::health)
      .Field("animalDetection", &FPSController::animalDetection);
  t.Call("Boost", &FPSController::Boost).Call("Stun", &FPSController::Stun);
  t.RoutineNamed("Holdbreath", &FPSController::Holdbreath);
}

}  // namespace game
