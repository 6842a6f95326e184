/*
 * Start hides the controls and the player's camera, and FlyIn later gives both back. Between them
 * this camera is the one flying, and flying_ tells other code so. FlyIn runs as a routine whose
 * waits set the order: pause, detach, tween, hand over, switch off.
 */
#include "game/weapon/zoomed_cam.h"

#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/gun.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {
constexpr float kWaitBeforeSeconds = 1.0f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kTurnSeconds = 0.5f;
// Shorter than the move on purpose of order: at 0.9 of 1 second an out-sine move has covered about
// 99 percent of the way, and the player's camera takes over there.
constexpr float kHandOverSeconds = 0.9f;

void ShowInGameControls(bool show) {
  if (UIController* hud = UIController::instance.Get(); hud && hud->InGameUI) hud->InGameUI->SetActive(show);
}
void HowToPlayOn() {
  if (UIController* hud = UIController::instance.Get()) hud->HowToPlayOn();
}
// The vantage point the level placed the player at, if any.
platform::SceneObject* VantagePoint() { return GameManager::instance ? GameManager::instance->currentPlayerPos.Get() : nullptr; }
}  // namespace

void ZoomedCam::Start() {
  if (isMainMenu) return;
  ShowInGameControls(false);
  // The rifle's own camera, when there is one, replaces the playerCam set in content.
  if (Gun* rifle = Gun::InUse(manager()); rifle && rifle->NormalCamera)
    playerCam = &rifle->NormalCamera->gameObject();
  if (playerCam) playerCam->SetActive(false);
}

void ZoomedCam::ZoomOut() { StartRoutine(FlyIn()); }

platform::Routine ZoomedCam::FlyIn() {
  // Set before the first wait, so FlyingIn is already true during the opening pause.
  flying_ = true;
  if (!isMainMenu) ShowInGameControls(false);
  co_await platform::WaitForSeconds{kWaitBeforeSeconds};
  // Detached before the tweens start, so a moving parent cannot pull the camera off its
  // world-space path.
  transform().SetParent(nullptr, true);
  // The look controller gets its new base direction before the player's camera is switched back
  // on.
  if (platform::SceneObject* vantage = VantagePoint())
    if (auto* look = manager().FindObjectOfType<FPSController>()) look->originalRotation = vantage->transform().rotation();
  if (playerCam) {
    // The target position and rotation are read once, here; later movement of the player's camera
    // is not followed.
    platform::Tweens::Move(transform(), playerCam->transform().position(), kMoveSeconds).SetEase(platform::Ease::OutSine);
    platform::Tweens::RotateQuaternion(transform(), playerCam->transform().rotation(), kTurnSeconds);
  }
  co_await platform::WaitForSeconds{kHandOverSeconds};
  if (playerCam) playerCam->SetActive(true);
  flying_ = false;
  if (!isMainMenu) {
    ShowInGameControls(true);
    HowToPlayOn();
  }
  // The rifle goes live only after the view and controls are back.
  if (Gun* rifle = Gun::InUse(manager())) rifle->Active = true;
  // Last: switching this object off ends this sequence.
  gameObject().SetActive(false);
}

void ZoomedCam::Describe(platform::TypeBuilder<ZoomedCam>& t) {
  t.Field("playerCam", &ZoomedCam::playerCam).Field("isMainMenu", &ZoomedCam::isMainMenu);
  t.Call("ZoomOut", &ZoomedCam::ZoomOut);
}

}  // namespace game
