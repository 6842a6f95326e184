#pragma once
// The flying player's landing and crash.
//
// LandBox (landing zone): while the player ("Player" or "Player2") stays inside, it is the
// `active_player`; slower than 10 units/s it lands: `levelcompletecall` is set, its body freezes and,
// once, the fade plays, plays again 2 s later, `camera_player` shows and plays `animplay`, and the player
// object hides. `showtext` (the slow-down hint) shows only while the player is 10 units/s or faster.
//
// ap_damage (crash check on the flying player): a roll between 80° and 280° (exclusive) or touching
// "buildings" makes the player fall (playerfall): the model leaves its parent and goes limp, the camera
// `camera_move` keeps looking at it, the death sound plays and the level fails (3 s). Once.
//
// LookAtTarget: keeps its object turned toward `target` (after everything has moved this frame).
//
// Relies on: Rigidbody, PanelAnimation (the fade), Animator, RagdollHelper, AudioSource, the mission end
// helpers. Never: flies anything.
#include <string>

#include "game/core/process_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
class AudioSource;
}

namespace game {

class LandBox final : public platform::Behaviour {
 public:
  static constexpr float kLandingSpeed = 10.0f;  // units/s
  static constexpr float kSecondFadeSeconds = 2.0f;

  platform::Ref<platform::SceneObject> showtext;
  static inline bool& levelcompletecall = TheProcessState().landingCompleteCalled;
  platform::Ref<platform::SceneObject> fade;  // carries a PanelAnimation
  bool fadecall = false;
  platform::Ref<platform::SceneObject> camera_player;  // carries an Animator
  platform::Ref<platform::SceneObject> active_player;
  std::string animplay = "rifleshoot";

  void Awake() override;
  void OnTriggerStay(platform::Collider& other) override;
  void fadeout();

  static void Describe(platform::TypeBuilder<LandBox>& t);

 private:
  platform::Routine Landing();
};

class ap_damage final : public platform::Behaviour {
 public:
  static constexpr float kRollMin = 80.0f;   // degrees, exclusive
  static constexpr float kRollMax = 280.0f;  // degrees, exclusive
  static constexpr float kFailDelay = 3.0f;

  platform::Ref<platform::SceneObject> camera_move;  // carries a LookAtTarget
  platform::Ref<platform::SceneObject> player_mesh;  // carries an Animator and a RagdollHelper
  platform::Ref<platform::AudioSource> death_sound;
  platform::Ref<platform::SceneObject> fcamera;

  void Update() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void playerfall();

  // The roll (degrees, 0..360) at which the check counts a crash.
  [[nodiscard]] static bool IsCrashRoll(float rollDegrees) noexcept { return rollDegrees > kRollMin && rollDegrees < kRollMax; }

  static void Describe(platform::TypeBuilder<ap_damage>& t);

 private:
  bool fallen_ = false;
};

class LookAtTarget final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> target;

  void LateUpdate() override;

  static void Describe(platform::TypeBuilder<LookAtTarget>& t);
};

}  // namespace game
