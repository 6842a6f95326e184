#pragma once
// EnemyDeath: one hit zone of a target (a collider below the target root, whose carmove holds the hit
// points). death_enemy() is the whole hit contract: every call is one hit and takes one hit point; no
// damage, position or direction is passed. Zones named with "Head", "head" or "Neck" are head-shot
// zones. A dinosaur that charges (an AttackerMove on its root) shrugs off the first hit on a zone and
// starts its charge; the second counted hit makes the zone vulnerable. A target dies by its death
// animation or by going limp under physics; its kill is counted on the level controller, shown on the
// HUD, and the kill that reaches the level's target starts "LevelComplete" (6 s). A protected animal
// (`failedcall`) fails the level when killed instead. Objects tagged "Usable" that enter the zone hurt the
// animal and stick in it; the charging dinosaur's head zone reaching "PlayerHitChecker" is a bite.
//
// The set-up runs at Start with an execution order after the level controller's, so the level type is
// known when the boss rule is applied. A hit on a dead target changes nothing at all, not even the
// charge rule (which would otherwise set a dead dinosaur walking again).
//
// Relies on: carmove (on the root or above), AttackerMove, AnimalSpawner, PlayAnimationScript, animalMove,
// CounterIncrement (optional, one per scene), the level controller and the HUD controller, the zone's
// effect record (Hit_Normal: impact particles and wound decal), the engine's animation components, rigid
// bodies and colliders, AudioSource (the death cry), the content library for the effects.
// Never: moves the target or decides how a shot flies.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/layers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Animator;
class Collider;
class LegacyAnimation;
}  // namespace platform

namespace game {

class AttackerMove;
class GameManager;
class UIController;
class carmove;

class EnemyDeath final : public platform::Behaviour {
 public:
  // How a target dies.
  enum class AnimalType : int32_t {
    Animation = 0,  // a death animation plays
    RagDoll = 1,    // animation stops and physics takes over
  };

  // After the level controller (order 0), whose set-up decides the level type.
  static constexpr int kExecutionOrder = 10;
  static constexpr float kChargeStartDelay = 0.3f;    // scaled seconds from the first hit to the charge
  static constexpr float kBiteRearmSeconds = 0.05f;   // scaled seconds
  static constexpr float kFailDelay = 2.0f;           // "LevelFailed" delay after a protected kill
  static constexpr float kWinDelay = 6.0f;            // "LevelComplete" delay after the last kill
  static constexpr float kHitEffectRemoval = 1.0f;    // seconds until the zone effects go
  static constexpr float kBodyRemovalSoon = 3.0f;     // seconds, while more targets remain
  static constexpr float kBodyRemovalLast = 15.0f;    // seconds, for the last bodies

  // --- Designer settings ---
  platform::Ref<platform::Collider> Point1;               // the charging dinosaur's attack contact
  platform::Ref<platform::SceneObject> GetAnimatorHereNew;  // a second object whose animator plays the death
  platform::Ref<platform::Animator> Getanimator;          // not used by the logic
  AnimalType deathType = AnimalType::Animation;
  std::string deathanim = "death";                        // death clip or animator state
  std::string runAnim, attackAnim;                        // not used by the logic
  std::string hitanim = "getHit";                         // not used by the logic
  platform::Ref<platform::SceneObject> parentobject;      // the target root; the zone's parent when empty
  int32_t damage = 5;                                     // not read by the logic
  platform::Ref<platform::SceneObject> headcanvas;        // the HUD's head-shot hint (set at start)
  bool scoreadd = false;                                  // a kill through this zone counts
  bool headshot = false;                                  // a head-shot zone (decided at start)
  bool failedcall = false;                                // killing this target fails the level
  bool addRigidBody = false;                              // on death by animation, the body falls too
  platform::Ref<platform::SceneObject> parentObj;         // not used by the logic
  std::string colidedPart;                                // sprite of the body part, shown for the last kill

  // --- State ---
  platform::Ref<UIController> uc;
  platform::Ref<GameManager> gm;
  platform::Ref<platform::Animator> animator;             // the root's, when it has one
  platform::Ref<platform::LegacyAnimation> animation;     // the root's, when it has one
  platform::Ref<platform::Animator> NewAnim;              // GetAnimatorHereNew's animator
  platform::Ref<AttackerMove> attackPlayer;               // the root's charge component
  bool isdead = false;                                    // the target died through this zone
  bool featureUpdate = false;                             // hits on this zone take hit points
  int32_t counter = 0;                                    // hits seen under the charge rule
  bool calledOnce = false;                                // a bite has just been reported

  [[nodiscard]] AttackerMove* AttackPlayer() const;

  // --- Engine callbacks ---
  void Start() override;  // the zone's set-up
  void OnTriggerEnter(platform::Collider& other) override;

  // --- Operations ---
  void death_enemy();     // one hit on this zone
  void Enemy_provoke();   // the target turns on the player
  void Enemy_provoke1();  // the target's carmove runs again

  // The target's carmove: on the root or above it.
  [[nodiscard]] carmove* Mover() const;
  [[nodiscard]] platform::SceneObject* Root() const { return parentobject.Get(); }

  static void Describe(platform::TypeBuilder<EnemyDeath>& t);

 private:
  void SetUp();
  void ApplyBossRule();
  void AttachHeadToBone();
  void ChargeRule(GameManager& g);
  void Die(carmove& mover);
  void DieByAnimation(carmove& mover);
  void ReportKill(GameManager* g, UIController* hud);
  void RetireBody();
  void StickIn(platform::SceneObject& thing);
  // The zone's impact effect and wound decal (its Hit_Normal's) where `where` stands.
  void WoundAt(const platform::Transform& where);
  [[nodiscard]] GameManager* Level() const;
  [[nodiscard]] UIController* Hud() const;

  platform::Routine StartCharge();
  platform::Routine RearmBite();
  static platform::Routine ReleaseRagdoll(platform::Ref<platform::LegacyAnimation> clips,
                                          platform::Ref<platform::Animator> states);

  bool setUp_ = false;
};

// Optional, at most one per scene: when present, the charging dinosaur's hits are counted across the
// whole scene instead of per zone.
class CounterIncrement final : public platform::Behaviour {
 public:
  int32_t counter = 0;
  // Adds one and returns the new count.
  int32_t CounterIncerementFucntion() { return ++counter; }
  static void Describe(platform::TypeBuilder<CounterIncrement>& t);
};

}  // namespace game

namespace platform {
template <class E>
struct EnumNames;
template <>
struct EnumNames<game::EnemyDeath::AnimalType> {
  static inline const std::vector<std::string> names = {"Animation", "RagDoll"};
};
}  // namespace platform
