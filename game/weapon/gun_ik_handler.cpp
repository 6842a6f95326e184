/*
 * Poses the player's arms for standing or kneeling, half a second after the component is enabled.
 * OnEnable schedules StartLate, which makes one choice and applies it to the animator, the arms'
 * placement and both rig weights, so the three agree.
 */
#include "game/weapon/gun_ik_handler.h"

#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/anim/animator.h"
#include "platform/render/effects.h"
#include "platform/scene/reflect.h"

namespace game {

namespace {
constexpr float kStanceDelaySeconds = 0.5f;

// The current level is played standing (or walking).
bool LevelIsStanding() {
  const GameManager* level = GameManager::instance.Get();
  return level && (level->currentLevel.standing || level->currentLevel.fpsMovement);
}

void PlaceAt(platform::Transform& t, const platform::Ref<platform::SceneObject>& at) {
  if (!at) return;
  t.SetPosition(at->transform().position());
  t.SetRotation(at->transform().rotation());
}
}  // namespace

// StartLate is scheduled by name and registered under the same string in Describe, so a rename
// must change both.
void GunIKHandler::OnEnable() { Invoke("StartLate", kStanceDelaySeconds); }

void GunIKHandler::StartLate() {
  platform::Animator* arms = animator.Get();
  if (!arms) return;
  // A stored NextBoat of true forces standing whatever the level says; without a level it decides
  // alone.
  const bool standing = LevelIsStanding() || PrefManager::LoadBool("NextBoat", false);
  arms->SetInteger("AnimType", standing ? 1 : 0);
  PlaceAt(arms->transform(), standing ? standPos : kneelingPos);
  // The weights are opposites, 1 and 0 when standing, so the two rigs never pull together.
  if (standRig) standRig->weight = standing ? 1.0f : 0.0f;
  if (kneelingRig) kneelingRig->weight = standing ? 0.0f : 1.0f;
}

void GunIKHandler::Describe(platform::TypeBuilder<GunIKHandler>& t) {
  t.Field("animator", &GunIKHandler::animator)
      .Field("standAnim", &GunIKHandler::standAnim)
      .Field("kneelAnim", &GunIKHandler::kneelAnim)
      .Field("standPos", &GunIKHandler::standPos)
      .Field("kneelingPos", &GunIKHandler::kneelingPos)
      .Field("standRig", &GunIKHandler::standRig)
      .Field("kneelingRig", &GunIKHandler::kneelingRig);
  t.Call("StartLate", &GunIKHandler::StartLate);
}

}  // namespace game
