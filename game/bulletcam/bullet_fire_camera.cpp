#include "game/bulletcam/bullet_fire_camera.h"

#include "game/bulletcam/as_bullet.h"
#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/services/debug_manager.h"
#include "game/weapon/gun.h"  // the rifle, re-armed when the view comes back
#include "game/weapon/player_rotate.h"  // the walking rig: the replay's starting orientation
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tweens.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;

void SetCameraOn(platform::Camera* camera, bool on) {
  if (camera) camera->SetEnabled(on);
}
}  // namespace

platform::Camera* BulletFireCamera::OwnCamera() const { return GetComponent<platform::Camera>(); }

platform::Camera* BulletFireCamera::PlayerCamera() const {
  SceneObject* o = fpsCamera.Get();
  return o ? o->GetComponent<platform::Camera>() : nullptr;
}

// The bullet, unless it is gone or on its way out (struck, met scenery, or expired this frame).
AS_Bullet* BulletFireCamera::LiveBullet() const {
  AS_Bullet* b = bullet.Get();
  return b && !b->gameObject().IsBeingDestroyed() ? b : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Start of a replay

void BulletFireCamera::ShootBullet(AS_Bullet* newBullet, SceneObject* newTarget, const CurvePath& newPath) {
  SetCameraOn(PlayerCamera(), false);
  path = newPath;
  platform::Camera* own = OwnCamera();
  SetCameraOn(own, true);
  bullet = newBullet;
  target = newTarget;
  targetStruck = false;
  endingDistance = {};

  const platform::Vec3 from = newBullet ? newBullet->transform().position() : transform().position();
  totalDistance = currentDistance = newBullet ? platform::Vec3::Distance(from, newBullet->hit.point) : 0.0f;
  distancePercent = totalDistance > 0.0f ? currentDistance / totalDistance : 0.0f;
  tempTravelTime = 0.0f;
  ChangeTime(0.0f);

  if (!holdRoutine_.IsNull()) StopRoutine(holdRoutine_);
  StopEndAfterWindDown();
  holdRoutine_ = StartRoutine(FollowAfterHold());

  currentOffset = path.PointAt(0.0f);  // a world point: the path's points travel with the bullet
  transform().SetPosition(currentOffset);
  if (PlayerRotate* rig = manager().FindObjectOfType<PlayerRotate>()) transform().SetRotation(rig->transform().rotation());
  if (newBullet) transform().LookAt(newBullet->transform().position());

  if (UIController* hud = UIController::instance.Get()) {
    if (hud->scopeActive) {
      hud->ScopeToggle();
      turnonAfterHit = true;
    }
    hud->gameui = false;
  }
}

platform::Routine BulletFireCamera::FollowAfterHold() {
  co_await platform::WaitForSecondsRealtime{kHoldSeconds};
  ChangeTime(lerpTime);
  follow = true;
  holdRoutine_ = {};
}

void BulletFireCamera::ChangeTime(float time) {
  platform::Clock& clock = engine()->clock();
  clock.SetTimeScale(time);
  // At 0 the engine keeps its shortest step, but a scale of 0 runs no step at all.
  clock.SetFixedDeltaTime(kStepPerTimeScale * clock.timeScale());
  lerpTime = time;
}

// ---------------------------------------------------------------------------------------------------
// Following, after every update of the frame

void BulletFireCamera::LateUpdate() {
  if (!follow) return;
  if (AS_Bullet* b = LiveBullet()) {
    Follow(*b);
    return;
  }
  // The bullet went while the replay stood still (time scale 0): no physics step runs at that scale, so
  // the step that ends a replay without its bullet would never come. End it here instead.
  if (engine()->clock().timeScale() <= 0.0f) EndFollowWithoutBullet();
}

void BulletFireCamera::Follow(AS_Bullet& b) {
  const float frameSeconds = engine()->clock().deltaTime();
  currentDistance = platform::Vec3::Distance(b.transform().position(), b.hit.point);
  distancePercent = totalDistance > 0.0f ? currentDistance / totalDistance : 0.0f;
  if (distancePercent < 0.2f) endingDistance.z -= distanceZoom * frameSeconds;

  currentOffset = path.PointAt(1.0f - distancePercent);
  transform().SetPosition(currentOffset + transform().forward() * endingDistance.z);

  if (gunExitTrigger) {
    if (SceneObject* model = b.bulletModel.Get()) model->SetActive(true);
    gunExitTrigger = false;
  }

  if (distancePercent > 0.8f) {
    SceneObject* model = b.bulletModel.Get();
    transform().LookAt(model ? model->transform().position() : b.transform().position());
  } else if (!checkRot) {
    checkRot = true;
    // The bullet's heading is a world rotation, reached in this camera's parent space.
    platform::Tweens::LocalRotate(transform(), transform().LocalRotationFor(b.transform().rotation()).EulerAngles(),
                                  kTurnSeconds, platform::RotateMode::Fast);
  }

  AdjustTimeScale();
}

void BulletFireCamera::AdjustTimeScale() {
  if (currentDistance < speedBackDistance) {
    ChangeTime(platform::MoveTowards(lerpTime, kSpeedBackTimeScale, finalTimeScaleSteps));
  } else if (currentDistance < kFinalDistance) {
    ChangeTime(platform::MoveTowards(lerpTime, finalTimeScale, finalTimeScaleSteps));
  } else {
    const float goal = travelTimeScale + tempTravelTime;
    ChangeTime(lerpTime + (goal - lerpTime) * travelTimeScaleSteps);
    if (lerpTime == travelTimeScale + tempTravelTime) tempTravelTime += 0.05f;
  }
}

// ---------------------------------------------------------------------------------------------------
// Each physics step

bool BulletFireCamera::EndFollowWithoutBullet() {
  if (!targetStruck) {
    // The bullet went without striking anything (or its target went first): nothing will end this
    // replay, so the player gets the view and the rifle back now.
    GiveViewBackWithoutHit();
    return true;
  }
  if (target) {
    StartWindDown();
  } else {
    follow = false;
    StartEndAfterWindDown();
  }
  return false;
}

void BulletFireCamera::FixedUpdate() {
  if (follow && !LiveBullet() && EndFollowWithoutBullet()) return;
  if (follow && distancePercent < 0.5f) {
    if (platform::Camera* own = OwnCamera()) {
      platform::TweenFloat(
          own, [own] { return own->fieldOfView; }, [own](float v) { own->fieldOfView = v; }, kZoomedFieldOfView,
          kZoomSeconds)
          .SetUpdate(platform::UpdateClock::Unscaled);
    }
  }
  if (endLookAt)
    if (SceneObject* t = target.Get()) transform().LookAt(t->transform().position());
}

void BulletFireCamera::StartWindDown() {
  follow = false;
  endLookAt = true;
  ChangeTime(1.0f);
  if (done) return;
  done = true;
  StartEndAfterWindDown();
  platform::Tweens::ShakePosition(transform(), shakeDuration, 1.0f, shakeAmount, 90.0f, false, true);
  platform::Random& random = platform::Random::Global();
  const auto a = static_cast<float>(random.Range(-10, 10));
  const auto b = static_cast<float>(random.Range(5, 10));
  const auto c = static_cast<float>(random.Range(-10, 10));
  // Up and away in world units, in the parent's space so that a camera riding a moving parent drifts
  // with it.
  platform::Tweens::LocalMove(transform(), transform().LocalPositionFor(transform().position() + platform::Vec3{a, b, c}),
                              kDriftSeconds)
      .SetUpdate(platform::UpdateClock::PhysicsStep)
      .SetDelay(kDriftDelaySeconds);
}

// ---------------------------------------------------------------------------------------------------
// End of a replay without impact

void BulletFireCamera::ResetCam() {
  if (!holdRoutine_.IsNull()) {
    StopRoutine(holdRoutine_);
    holdRoutine_ = {};
  }
  StopEndAfterWindDown();
  follow = done = checkRot = false;
  platform::Camera* own = OwnCamera();
  SetCameraOn(own, false);
  SetCameraOn(PlayerCamera(), true);
  animalEnterTrigger = false;
  // The narrowing tweens of this replay run on real time; they must not reach into the next one.
  platform::Tweens::KillTweensOf(own);
  platform::Tweens::KillTweensOf(&transform());
  if (own) own->fieldOfView = kIdleFieldOfView;

  if (UIController* hud = UIController::instance.Get()) {
    SetActive(hud->targetsPanel, true);
    if (turnonAfterHit) {
      hud->ScopeToggle();
      turnonAfterHit = false;
    }
    hud->gameui = true;
  }
  endLookAt = false;
  tempTravelTime = 0.0f;
  ChangeTime(1.0f);
}

void BulletFireCamera::EndReplay() {
  // The in-game controls show before the scope goes back up; the rifle is armed after.
  if (UIController* hud = UIController::instance.Get()) {
    hud->gameui = true;
    SetActive(hud->InGameUI, true);
  }
  ResetCam();
  GiveControlsBack(manager());
}

void BulletFireCamera::GiveControlsBack(platform::SceneManager& scenes) {
  if (UIController* hud = UIController::instance.Get()) {
    hud->gameui = true;
    SetActive(hud->InGameUI, true);
    SetActive(hud->targetsPanel, true);
  }
  if (Gun* rifle = Gun::InUse(scenes)) rifle->Active = true;
}

void BulletFireCamera::GiveViewBackWithoutHit() {
  DebugManager::CustomLog("BulletFireCamera: the bullet is gone without a hit; the view goes back to the player", this);
  EndReplay();
}

// ---------------------------------------------------------------------------------------------------
// End of a replay whose strike did not end the level

void BulletFireCamera::StartEndAfterWindDown() {
  StopEndAfterWindDown();
  endRoutine_ = StartRoutine(EndAfterWindDown());
}

void BulletFireCamera::StopEndAfterWindDown() {
  if (endRoutine_.IsNull()) return;
  StopRoutine(endRoutine_);
  endRoutine_ = {};
}

platform::Routine BulletFireCamera::EndAfterWindDown() {
  co_await platform::WaitForSeconds{kDriftDelaySeconds + kDriftSeconds};
  endRoutine_ = {};
  // The kill that reached the level's target count: the level's result sequence takes the view from here.
  GameManager* level = GameManager::instance.Get();
  if (level && level->RemainingEnemyCount() <= 0) co_return;
  DebugManager::CustomLog("BulletFireCamera: the strike did not end the level; the view goes back to the player", this);
  EndReplay();
}

void BulletFireCamera::Describe(platform::TypeBuilder<BulletFireCamera>& t) {
  t.Field("travelTimeScale", &BulletFireCamera::travelTimeScale)
      .Field("travelTimeScaleSteps", &BulletFireCamera::travelTimeScaleSteps)
      .Field("finalTimeScale", &BulletFireCamera::finalTimeScale)
      .Field("finalTimeScaleSteps", &BulletFireCamera::finalTimeScaleSteps)
      .Field("fpsCamera", &BulletFireCamera::fpsCamera)
      .Field("speedBackDistance", &BulletFireCamera::speedBackDistance)
      .Field("distanceZoom", &BulletFireCamera::distanceZoom)
      .Field("shakeDuration", &BulletFireCamera::shakeDuration)
      .Field("shakeAmount", &BulletFireCamera::shakeAmount)
      .Field("timeScaleConstant", &BulletFireCamera::timeScaleConstant)
      .Field("initaialTimeScale", &BulletFireCamera::initaialTimeScale);
  t.Call("ResetCam", &BulletFireCamera::ResetCam).Call("ChangeTime", &BulletFireCamera::ChangeTime);
}

}  // namespace game
