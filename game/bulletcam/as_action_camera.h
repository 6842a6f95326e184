#pragma once
// AS_ActionCamera: the gameplay scene's action camera (one object named "AS_ActionCamera"). Its own camera
// stays off; what the game relies on is its time keeping and its restore of the in-game interface:
// - every frame, while the HUD is paused, the time scale is 0, and this holds after every other update
//   of the frame (it runs late in the update phase and checks again after the late updates);
// - otherwise its keeper eases the time scale halfway to timeScaleTarget each frame (the physics step
//   following at initialFixedTimeStep x scale) and returns to normalSpeedScale SlowTimeDuration real
//   seconds after slowtimeTemp, but only when it set the time itself (TimeSetNow) or when no other
//   component controls time (HaveAnotherTimeSytem clear; the gameplay scene sets it, because the bullet
//   camera is the game's slow-motion control);
// - every TimeDuration real seconds after timeTemp its targets are cleared (ClearTarget), which also
//   restores the interface if a cut-away asked for it;
// - SpotLight is lit exactly while its camera is on.
// Cut-away cameras of set pieces set cameraTemp and call CameraRestore() when they end.
// AS_ActionPreset is a camera preset of the scene; it only gets its link to this camera.
// Relies on: the HUD controller (pause flag, InGameUI, OnFootUI), the level controller, the engine clock.
// Never: takes the view.
#include <vector>

#include "game/core/process_state.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Camera;
class Light;
}  // namespace platform

namespace game {

class UIController;
class GameManager;
class AS_ActionCamera;

class AS_ActionPreset final : public platform::Behaviour {
 public:
  platform::Ref<AS_ActionCamera> ActionCam;  // set by the action camera at its start

  static void Describe(platform::TypeBuilder<AS_ActionPreset>& t);
};

class AS_ActionCamera final : public platform::Behaviour {
 public:
  // After every ordinary behaviour (and after the bullet camera) in both update phases.
  static constexpr int kExecutionOrder = 1000;
  static constexpr float kEaseFactor = 0.5f;  // share of the gap to the target scale closed per frame

  // The physics step length (scaled seconds) found when the first action camera started; 1 before that.
  static inline float& initialFixedTimeStep = TheProcessState().initialFixedTimeStep;

  // --- Settings ---
  float TimeDuration = 2.0f;          // real seconds after timeTemp before the targets are cleared
  float SlowTimeDuration = 2.0f;      // real seconds after slowtimeTemp before normal speed returns
  bool HaveAnotherTimeSytem = false;  // another component controls the time scale: the keeper stays passive
  platform::Ref<platform::Light> SpotLight;    // lit exactly while MainCamera is on
  platform::Ref<platform::Camera> MainCamera;  // own camera at start
  bool cameraTemp = false;            // a caller asks CameraRestore to act
  float timeScaleTarget = 1.0f;
  float normalSpeedScale = 1.0f;
  bool timeSetByASK = false;          // the keeper set the time scale itself
  double timeTemp = 0.0;              // real seconds
  double slowtimeTemp = 0.0;          // real seconds
  std::vector<platform::Ref<AS_ActionPreset>> ActionPresets;
  platform::Ref<AS_ActionPreset> endBulletCamPresets;

  // Following (kept for content; its camera is never switched on by the game).
  float Length = 15.0f;
  float Damping = 10.0f;
  int IgnoreCameraLayer = 11;
  float ColliderOffset = 1.0f;
  bool CollisionEnabled = true;
  float Raduis = 5.0f;
  float TimeChangeSpeed = 10.0f;
  bool RandomIndex = true;

  // --- State ---
  platform::Ref<UIController> uc;
  platform::Ref<GameManager> gm;
  platform::Ref<platform::SceneObject> lookAtTarget;  // what the camera would look at
  platform::Ref<platform::SceneObject> followTarget;  // what the camera would follow
  float LengthMult = 1.0f;
  platform::Vec3 positionOffset;
  platform::Vec3 lookAtOffset;
  platform::Vec3 followPosition;  // where the camera would be

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // When cameraTemp is set: clears it and shows the HUD's InGameUI and OnFootUI.
  void CameraRestore();
  // Forgets the look-at and follow targets, then CameraRestore().
  void ClearTarget();
  // The keeper sets the time scale to `t` now and aims for it (0 or more).
  void TimeSetNow(float t);

  static void Describe(platform::TypeBuilder<AS_ActionCamera>& t);

 private:
  void HoldPause();
};

}  // namespace game
