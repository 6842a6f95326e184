#pragma once
// BulletFireCamera: the slow-motion replay of the shot that ends a level. The bullet hands itself over
// (ShootBullet) and from then on this camera owns the view, the time scale and the physics step length
// (always 0.02 x the time scale, so physics runs the same number of steps per real second whatever the
// slow motion):
//   hold       the player's camera goes off, this one on at the start of the bullet's camera path, looking
//              at the bullet; time stands still for 0.1 s of real time
//   following  after all updates of each frame the camera rides the Bezier path (which travels with the
//              bullet) by the share of the distance already covered, looks at the bullet, then turns to its
//              heading for the last 80 %; time eases from 0 toward travelTimeScale, then toward 0.2 within
//              speedBackDistance of the impact point (or toward finalTimeScale in the last 1.5 units); in
//              the second half the view narrows to 40 degrees (a real-time tween), in the last fifth it
//              pushes along its viewing axis
//   wind-down  once the bullet has struck the target (it is gone and the target is there), time is normal
//              again; the camera shakes, drifts up and away over 2.5 s and keeps looking at the target,
//              while the level's own result sequence follows from the kill
// Every replay ends in EndReplay, the one place that hands the view, the scope, the in-game controls and
// the rifle back to the player: at once when the bullet meets scenery, or goes away without striking
// anything; after the wind-down when the bullet struck a zone but the level is not ending (the struck
// animal lived on, or its kill did not count), or when the target went away first. Only the kill that
// ends the level keeps the camera, for the level's own result sequence. The player is never left behind
// a replay that cannot end.
// Relies on: the bullet (its start-ray hit point and model), the HUD controller (scope, in-game controls,
// target counter), the rifle (re-armed when the view comes back), the walking rig's PlayerRotate (the
// starting orientation), the tween module, the engine clock. Never: applies hits (the bullet does).
#include <cstdint>

#include "game/bulletcam/curve_path.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
class Camera;
class SceneManager;
}  // namespace platform

namespace game {

class AS_Bullet;

class BulletFireCamera final : public platform::Behaviour {
 public:
  static constexpr float kStepPerTimeScale = 0.02f;   // physics step length (scaled s) at time scale 1
  static constexpr float kHoldSeconds = 0.1f;         // real time the replay stands still at its start
  static constexpr float kSpeedBackTimeScale = 0.2f;  // time scale approached within speedBackDistance
  static constexpr float kFinalDistance = 1.5f;       // units: the last stretch of the flight
  static constexpr float kZoomedFieldOfView = 40.0f;  // degrees, second half of the flight
  static constexpr float kZoomSeconds = 1.2f;         // real time of each field-of-view tween
  static constexpr float kIdleFieldOfView = 100.0f;   // degrees, set back by ResetCam
  static constexpr float kTurnSeconds = 0.1f;         // scaled time of the turn to the bullet's heading
  static constexpr float kDriftSeconds = 2.5f;        // scaled time (physics steps) of the drift after impact
  static constexpr float kDriftDelaySeconds = 0.4f;

  // --- Settings ---
  float travelTimeScale = 0.05f;       // time scale approached while the bullet is far from the target
  float travelTimeScaleSteps = 0.015f; // share of the gap to the travel time scale closed per frame
  float finalTimeScale = 0.003f;       // time scale approached in the last 1.5 units
  float finalTimeScaleSteps = 0.5f;    // largest change of the time scale per frame near the target
  platform::Ref<platform::SceneObject> fpsCamera;  // the player's view camera, off during the replay
  float speedBackDistance = 3.0f;      // units from the impact point where time speeds back up toward 0.2
  float distanceZoom = 25.0f;          // units per second of scaled time: the push in the last fifth
  float shakeDuration = 0.35f;         // seconds of the impact shake
  int32_t shakeAmount = 14;            // vibrato of the impact shake
  float timeScaleConstant = 0.0f;      // kept for content
  float initaialTimeScale = 0.005f;    // kept for content

  // --- State ---
  platform::Ref<AS_Bullet> bullet;
  platform::Ref<platform::SceneObject> target;  // the parent of the object the bullet's ray hit
  bool follow = false;                // the replay is running
  bool endLookAt = false;             // after impact: keep looking at the target
  platform::Vec3 currentOffset;       // the current point on the path
  bool done = false;                  // the impact shake has been started
  float lerpTime = 0.0f;              // the last time scale set
  float totalDistance = 0.0f;         // units from the bullet to the impact point, at the start
  float currentDistance = 0.0f;       // ... and now
  float distancePercent = 1.0f;       // currentDistance / totalDistance: 1 at the start, 0 at impact
  bool gunExitTrigger = false;        // set by the bullet: show its model
  bool animalEnterTrigger = false;    // set and cleared by the bullet
  CurvePath path;
  float tempTravelTime = 0.0f;        // extra travel time scale
  bool checkRot = false;              // the turn to the bullet's heading has been started
  platform::Vec3 endingDistance;      // z: the push along the viewing axis (units)
  bool turnonAfterHit = false;        // the scope was up when the replay started
  bool targetStruck = false;          // set by the bullet when it delivered its hit

  void LateUpdate() override;   // the follow, after every update of the frame
  void FixedUpdate() override;  // the wind-down, the narrowing view, the look at the target

  // Starts a replay of `newBullet` flying at `newTarget` along `newPath`.
  void ShootBullet(AS_Bullet* newBullet, platform::SceneObject* newTarget, const CurvePath& newPath);
  // The time scale becomes `time`, the physics step length 0.02 x `time` (the engine's lower bound
  // applies; at scale 0 no step runs at all), and lerpTime = `time`.
  void ChangeTime(float time);
  // The camera's part of ending a replay: the player's camera back, the scope raised again if it was
  // up, the HUD's targets panel and in-game flag, normal time.
  void ResetCam();
  // Ends the replay, whatever the bullet met: ResetCam, and the in-game controls and the rifle go back to
  // the player.
  void EndReplay();
  // The HUD's in-game controls and targets panel shown and the rifle re-armed, for a replay whose camera
  // is gone.
  static void GiveControlsBack(platform::SceneManager& scenes);

  static void Describe(platform::TypeBuilder<BulletFireCamera>& t);

 private:
  platform::Routine FollowAfterHold();
  void Follow(AS_Bullet& b);
  void AdjustTimeScale();
  void StartWindDown();
  void GiveViewBackWithoutHit();
  // The follow's end once its bullet is gone: the view back (true), or the wind-down after a hit (false).
  bool EndFollowWithoutBullet();
  // After the wind-down's drift: unless the level is ending, the view goes back.
  platform::Routine EndAfterWindDown();
  void StartEndAfterWindDown();
  void StopEndAfterWindDown();
  [[nodiscard]] AS_Bullet* LiveBullet() const;
  [[nodiscard]] platform::Camera* OwnCamera() const;
  [[nodiscard]] platform::Camera* PlayerCamera() const;
  platform::RoutineHandle holdRoutine_;
  platform::RoutineHandle endRoutine_;
};

}  // namespace game
