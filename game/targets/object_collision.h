#pragma once
// ObjectCollision: the load that a shot rope drops on guards. On contact with a guard's body part
// (tagged "Enemy") while that guard is still animated: the guard stops, goes limp, is counted off
// (`EnemiesLeft` − 1), and its root goes 3 s later; 1 s after the contact, with no target left
// (`EnemiesLeft` < 1), the level is won ("LevelComplete" 2 s). A guard already limp or dead is ignored,
// so each guard is crushed once and a crushed guard cannot be shot dead again.
// `failedtrue` is the level's mission-failure flag: set when a mission object fails the level, cleared
// when the next level starts; a failed level gets no win and the rope knot's cut-away is not undone.
// Relies on: RagdollPartScript (which body a part belongs to), StairDismount, RagdollHelper, Enemy,
// DamageManager, GameManager, the mission end helpers. Never: hurts anything but guards.
#include "game/core/process_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace game {

class GameManager;

class ObjectCollision final : public platform::Behaviour {
 public:
  static constexpr float kRemoveSeconds = 3.0f;  // scaled time
  static constexpr float kCheckSeconds = 1.0f;   // scaled time

  static inline bool& failedtrue = TheProcessState().missionFailed;

  platform::Ref<GameManager> gm;

  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::TypeBuilder<ObjectCollision>& t);

 private:
  platform::Routine CheckWin();
};

}  // namespace game
