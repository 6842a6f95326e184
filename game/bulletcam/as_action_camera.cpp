/*
 * Keeps the game's time scale and gives the HUD back after a cut-away. Update either holds the
 * clock at zero during a pause or, when this component is in charge of time, eases the scale
 * towards its target and scales the physics step with it. Two real-time deadlines then end slow
 * motion and clear the targets. LateUpdate repeats the pause hold, because other late updates may
 * have written the scale in between. Clearing the targets leads into CameraRestore, which acts
 * only if cameraTemp was raised.
 */
#include "game/bulletcam/as_action_camera.h"

#include "game/core/game_manager.h"
#include "game/hud/enemy_radar.h"
#include "game/hud/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
platform::Clock& TheClock() { return platform::Engine::Current().clock(); }

void Show(const platform::Ref<platform::SceneObject>& o) {
  if (platform::SceneObject* s = o.Get()) s->SetActive(true);
}
}  // namespace

void AS_ActionPreset::Describe(platform::TypeBuilder<AS_ActionPreset>& t) { t.Field("ActionCam", &AS_ActionPreset::ActionCam); }

void AS_ActionCamera::Start() {
  uc = UIController::instance;
  gm = GameManager::instance;
  for (const auto& preset : ActionPresets)
    if (AS_ActionPreset* p = preset.Get()) p->ActionCam = this;
  if (AS_ActionPreset* p = endBulletCamPresets.Get()) p->ActionCam = this;
  MainCamera = GetComponent<platform::Camera>();
  initialFixedTimeStep = TheClock().fixedDeltaTime();
  followPosition = transform().position();
}

void AS_ActionCamera::Update() {
  platform::Clock& clock = TheClock();
  const double now = clock.unscaledTime();
  if (UIController::isPause) {
    HoldPause();
  } else if (timeSetByASK || !HaveAnotherTimeSytem) {
    // Closes half the remaining gap per frame: from 0.2 towards 1 the scale goes 0.6, 0.8, 0.9.
    const float scale = clock.timeScale() + (timeScaleTarget - clock.timeScale()) * kEaseFactor;
    clock.SetTimeScale(scale);
    // Shrinking the step with the scale keeps the number of physics steps per real second steady:
    // a 0.02 step at half speed becomes 0.01.
    clock.SetFixedDeltaTime(initialFixedTimeStep * clock.timeScale());
    if (now >= slowtimeTemp + SlowTimeDuration) {
      // TimeSetNow raises timeSetByASK, so the flag has to be cleared after the call; the other
      // way round the keeper would stay in charge.
      TimeSetNow(normalSpeedScale);
      timeSetByASK = false;
    }
  }
  // Runs during a pause too. Nothing here moves timeTemp, so once the deadline has passed this
  // repeats each frame until a caller sets a new one.
  if (now >= timeTemp + TimeDuration) ClearTarget();
  if (platform::Camera* cam = MainCamera.Get())
    if (platform::Light* light = SpotLight.Get()) light->SetEnabled(cam->enabled());
}

// The late updates (the bullet camera's among them) run after every update; a paused game stays frozen
// whatever they set.
void AS_ActionCamera::LateUpdate() {
  if (UIController::isPause) HoldPause();
}

// Leaves timeScaleTarget and the physics step alone, so an active keeper eases up from 0 after the
// pause.
void AS_ActionCamera::HoldPause() { TheClock().SetTimeScale(0.0f); }

void AS_ActionCamera::CameraRestore() {
  if (!cameraTemp) return;
  // Cleared before the HUD lookup, so a request is used up even when there is no HUD, and repeated
  // calls do nothing.
  cameraTemp = false;
  if (UIController* hud = uc.Get()) {
    Show(hud->InGameUI);
    Show(hud->OnFootUI);
    if (EnemyRadar* radar = hud->enemyRadar.Get()) radar->hoverOnScreen = true;
  }
}

void AS_ActionCamera::ClearTarget() {
  lookAtTarget = nullptr;
  followTarget = nullptr;
  LengthMult = 1.0f;
  positionOffset = {};
  lookAtOffset = {};
  CameraRestore();
}

void AS_ActionCamera::TimeSetNow(float t) {
  timeSetByASK = true;
  // Setting the target along with the clock leaves no gap, so the next Update doesn't ease away
  // from t.
  timeScaleTarget = normalSpeedScale = t;
  TheClock().SetTimeScale(t);
}

void AS_ActionCamera::Describe(platform::TypeBuilder<AS_ActionCamera>& t) {
  t.Order(kExecutionOrder)
      .Field("TimeDuration", &AS_ActionCamera::TimeDuration)
      .Field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration)
      .Field("HaveAnotherTimeSytem", &AS_ActionCamera::HaveAnotherTimeSytem)
      .Field("SpotLight", &AS_ActionCamera::SpotLight)
      .Field("MainCamera", &AS_ActionCamera::MainCamera)
      .Field("cameraTemp", &AS_ActionCamera::cameraTemp)
      .Field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
      .Field("normalSpeedScale", &AS_ActionCamera::normalSpeedScale)
      .Field("ActionPresets", &AS_ActionCamera::ActionPresets)
      .Field("endBulletCamPresets", &AS_ActionCamera::endBulletCamPresets)
      .Field("Length", &AS_ActionCamera::Length)
      .Field("Damping", &AS_ActionCamera::Damping)
      .Field("IgnoreCameraLayer", &AS_ActionCamera::IgnoreCameraLayer)
      .Field("ColliderOffset", &AS_ActionCamera::ColliderOffset)
      .Field("CollisionEnabled", &AS_ActionCamera::CollisionEnabled)
      .Field("Raduis", &AS_ActionCamera::Raduis)
      .Field("TimeChangeSpeed", &AS_ActionCamera::TimeChangeSpeed)
      .Field("RandomIndex", &AS_ActionCamera::RandomIndex);
  t.Call("CameraRestore", &AS_ActionCamera::CameraRestore)
      .Call("ClearTarget", &AS_ActionCamera::ClearTarget)
      .Call("TimeSetNow", &AS_ActionCamera::TimeSetNow);
}

}  // namespace game
