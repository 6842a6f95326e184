/*
 * Turns hits and contacts on one zone of a target into lost hit points, a charge or a death. Both
 * entry points, death_enemy and OnTriggerEnter, run SetUp first, so a hit may arrive before Start.
 * Health and the dead flag live on the carmove shared by the target's zones, while the head-shot,
 * scoring and vulnerability flags belong to the zone. A fatal hit goes through Die, which stops
 * the movement, reports the kill to the level controller and HUD, and then retires the body. The
 * win is recorded in process state so that later kills do not start it again.
 */
#include "game/core/process_state.h"
#include "game/targets/enemy_death.h"

#include <array>

#include "game/bulletcam/as_bullet_hiter.h"
#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/targets/anim_lookup.h"
#include "game/targets/animal_move.h"
#include "game/targets/animal_spawner.h"
#include "game/targets/attacker_move.h"
#include "game/targets/carmove.h"
#include "game/targets/play_animation_script.h"
#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {
using platform::SceneObject;
using Mode = GameManager::LevelType;

// Species whose head zone rides on the head bone.
constexpr std::array<const char*, 7> kHeadBoneSpecies = {"Deinonychus", "Allozaur", "Dime", "Comp",
                                                         "Anky",        "Ovi",      "Steg"};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The last object named `name` below `root` (depth first), skipping `except`.
platform::Transform* LastDescendantNamed(platform::Transform& root, const std::string& name,
                                         const platform::Transform* except) {
  // A later match overwrites an earlier one, and a match deeper in a branch overwrites the
  // branch's own. `except` is not taken as a match itself, but the objects below it are still
  // searched.
  platform::Transform* found = nullptr;
  for (platform::Transform* child : root.children()) {
    if (child != except && child->gameObject().name() == name) found = child;
    if (platform::Transform* deeper = LastDescendantNamed(*child, name, except)) found = deeper;
  }
  return found;
}

template <class T>
T* OwnOrBelow(SceneObject& o) {
  // A component on the object itself wins over one further down.
  if (T* own = o.GetComponent<T>()) return own;
  return o.GetComponentInChildren<T>(true);
}

// The level controller whose win this game has already started: a level is won once, however many
// kills come after the target count was reached.
platform::Ref<GameManager>& WinStartedOn() { return TheProcessState().winStartedOn; }

void GiveBody(SceneObject& target, carmove& mover) {
  if (!target.GetComponent<platform::Rigidbody>()) target.AddComponent<platform::Rigidbody>();
  // A prepared limp body takes the place of the visible model, so the two are not shown together.
  // Without one, the target gets a plain box to land on.
  if (SceneObject* limp = mover.ragdoll.Get()) {
    if (SceneObject* model = mover.mesh.Get()) model->SetActive(false);
    limp->SetActive(true);
  } else {
    auto* box = target.AddComponent<platform::BoxCollider>();
    box->center = {0.0f, 0.5f, 0.0f};  // resting on the ground under the body's origin
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Set-up

void EnemyDeath::Start() { SetUp(); }

void EnemyDeath::SetUp() {
  // Start, death_enemy and OnTriggerEnter all come here, and whichever is first does the work. A
  // later pass would undo state such as `featureUpdate` and switch a running charge off again.
  if (setUp_) return;
  setUp_ = true;
  calledOnce = false;
  if (!parentobject) {
    platform::Transform* parent = transform().parent();
    parentobject = parent ? &parent->gameObject() : &gameObject();
  }
  gm = Level();
  uc = Hud();
  if (UIController* hud = uc.Get()) headcanvas = hud->headHitHint;
  // Killing a protected animal must not count towards the win. This comes before ApplyBossRule,
  // which may turn scoring back on.
  if (failedcall) scoreadd = false;

  SceneObject& root = *parentobject.Get();
  animation = detail::FindClips(root);
  animator = detail::FindStateMachine(root);
  featureUpdate = false;
  if (SceneObject* other = GetAnimatorHereNew.Get())
    if (auto* a = other->GetComponent<platform::Animator>()) NewAnim = a;

  // A charging dinosaur waits until it is provoked.
  if (auto* charge = root.GetComponent<AttackerMove>()) {
    attackPlayer = charge;
    charge->SetEnabled(false);
  }
  // The attack contact stays off together with the charge; StartCharge switches both on.
  if (platform::Collider* contact = Point1.Get()) contact->SetEnabled(false);

  const std::string& zone = name();
  // The match is case-sensitive and accepts any position in the name, so "Headcollider" qualifies
  // and "neck" does not. It replaces whatever value the designer set, and must run before
  // ApplyBossRule, which can override it.
  headshot = Contains(zone, "Head") || Contains(zone, "head") || Contains(zone, "Neck");
  ApplyBossRule();
  AttachHeadToBone();
}

void EnemyDeath::ApplyBossRule() {
  GameManager* g = Level();
  SceneObject* root = Root();
  // In a boss fight, any zone of a target whose root name contains "PteroAnims" counts as a head
  // shot, scores, and cannot fail the level.
  if (!g || !root || g->levelModes != Mode::BossFightMode || !Contains(root->name(), "PteroAnims")) return;
  headshot = true;
  scoreadd = true;
  failedcall = false;
}

void EnemyDeath::AttachHeadToBone() {
  SceneObject* root = Root();
  if (!root || name() != "Headcollider") return;
  bool species = false;
  for (const char* s : kHeadBoneSpecies) species = species || Contains(root->name(), s);
  if (!species) return;
  // The zone passes itself as the exception so that it can never be chosen as its own parent.
  platform::Transform* bone = LastDescendantNamed(root->transform(), "head", &transform());
  if (bone && transform().parent() != bone) transform().SetParent(bone, true);
}

// ---------------------------------------------------------------------------------------------------
// Hits

void EnemyDeath::death_enemy() {
  SetUp();
  carmove* mover = Mover();
  if (mover && mover->isdead) return;  // a dead target shows nothing, and its charge stays over
  if (UIController* hud = UIController::instance.Get()) hud->ShowHitMarker();
  // Must run before the test below: on the second counted hit it sets `featureUpdate`, so that
  // same hit already takes a hit point.
  if (GameManager* g = Level()) ChargeRule(*g);
  if (attackPlayer && !featureUpdate) return;  // the first hit on a charging dinosaur takes nothing
  if (!mover) return;
  // With health 2 the first counted hit leaves 1 and the target lives; the next leaves 0 and it
  // dies. In survival mode a wounded survivor is sent onto its attack path.
  mover->health -= 1.0f;
  if (mover->health > 0.0f) {
    if (GameManager* g = Level(); g && g->levelModes == Mode::SurvivalMode) mover->SetAttackPath();
    return;
  }
  Die(*mover);
}

void EnemyDeath::ChargeRule(GameManager& g) {
  if (g.levelModes == Mode::SurvivalMode) {
    // In survival mode the zone is vulnerable from the first hit, so no hit is shrugged off and no
    // charge is started from here.
    featureUpdate = true;
    return;
  }
  if (!attackPlayer) return;
  auto* sceneCounter = manager().FindObjectOfType<CounterIncrement>();
  // The scene-wide counter, when there is one, replaces the zone's own count. Hit 1 gives count 1
  // and starts the charge; hit 2 gives count 2 and opens the zone that was struck.
  const int32_t count = sceneCounter ? sceneCounter->CounterIncerementFucntion() : counter + 1;
  counter = count;
  if (count == 1) {
    // Ordinary movement stops at once, while the charge itself begins 0.3 s later.
    if (carmove* mover = Mover()) mover->SetEnabled(false);
    StartRoutine(StartCharge());
  } else if (count == 2) {
    featureUpdate = true;
    counter = 0;
  }
}

platform::Routine EnemyDeath::StartCharge() {
  co_await platform::WaitForSeconds(kChargeStartDelay);
  // The target may have died during the wait, and Die has then switched the charge off; without
  // this test it would come on again for a dead animal.
  if (carmove* mover = Mover(); mover && mover->isdead) co_return;
  if (AttackerMove* charge = attackPlayer.Get()) charge->SetEnabled(true);
  if (platform::Collider* contact = Point1.Get()) contact->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------------
// Death

void EnemyDeath::Die(carmove& mover) {
  GameManager* g = Level();
  UIController* hud = Hud();
  SceneObject& root = *Root();

  if (deathType == AnimalType::RagDoll) {
    // The release waits a frame; it runs on the zone, or on the animal when the zone is switched off (a
    // final shot hides the zone it hit), so that the body always goes limp.
    if (isActiveAndEnabled()) StartRoutine(ReleaseRagdoll(animation, animator));
    else if (mover.isActiveAndEnabled()) mover.StartRoutine(ReleaseRagdoll(animation, animator));
    else {
      // Neither the zone nor the animal can run a routine, so the animation is stopped at once
      // instead of a frame later.
      if (auto* clips = animation.Get()) clips->SetEnabled(false);
      if (auto* states = animator.Get()) states->SetEnabled(false);
    }
  } else {
    DieByAnimation(mover);
  }
  isdead = true;
  if (AttackerMove* charge = attackPlayer.Get()) {
    charge->isdead = true;
    charge->SetEnabled(false);
  }

  // This is the shared flag: death_enemy tests it, so further hits through any zone of this target
  // do nothing. The zone's own `isdead` would not stop hits on its neighbours.
  mover.isdead = true;
  if (AnimalSpawner* s = mover.spawner.Get()) (void)s->SpawnNewAnimal(mover);
  if (SceneObject* marker = mover.radar.Get()) marker->SetActive(false);
  if (auto* idle = OwnOrBelow<PlayAnimationScript>(root)) {
    idle->AlertPart();
    idle->isDeath = true;
  }

  if (failedcall && g) {
    g->StartRoutine("LevelFailed", kFailDelay);
    if (platform::Text* message = g->headshottext.Get()) message->gameObject().SetActive(true);
  }

  if (headshot) {
    if (SceneObject* hint = headcanvas.Get()) hint->SetActive(true);
    if (g) ++g->totalHeadShot;
  } else if (hud) {
    // The no-scope hint is for body kills made with the scope down; a head shot takes the other
    // branch and shows its own hint.
    if (!hud->scopeActive)
      if (SceneObject* hint = hud->noScopeHint.Get()) hint->SetActive(true);
    hud->showAchievementText();
    hud->randomKillSounds();
  }

  ReportKill(g, hud);
  // Read after ReportKill, so this kill is included if it scored. `EnemiesLeft` is the target
  // count and is not lowered here: with 5 to kill, the third leaves 2 and its body goes after 3 s.
  // The fourth leaves 1, so its body stays 15 s and, in survival mode, the remaining animal is
  // sent to attack.
  const int32_t remaining = g ? g->EnemiesLeft - g->EnemiesKilled : 0;
  if (g && g->levelModes == Mode::SurvivalMode && remaining == 1)
    if (carmove* last = g->GetRemianingEnemy()) last->SetAttackPath();

  if (auto* walker = OwnOrBelow<animalMove>(root)) walker->SetEnabled(false);
  if (auto* cry = OwnOrBelow<platform::AudioSource>(root); cry && !cry->isPlaying()) cry->Play();

  // The body stays in the scene for seconds after death, so its tags and layer have to change now
  // and not when it is destroyed.
  RetireBody();
  manager().Destroy(&root, remaining > 1 ? kBodyRemovalSoon : kBodyRemovalLast);
}

void EnemyDeath::DieByAnimation(carmove& mover) {
  SceneObject& root = *Root();
  // The three animation sources are independent tests, not alternatives: whichever exist all play
  // the same `deathanim`.
  if (platform::LegacyAnimation* clips = animation.Get()) {
    clips->CrossFade(deathanim);
    if (addRigidBody) GiveBody(root, mover);
  }
  if (platform::Animator* states = animator.Get()) {
    states->Play(deathanim);
    if (addRigidBody) {
      // With an Animator the physics body goes on the root's parent when there is one, whereas the
      // legacy branch puts it on the root itself.
      platform::Transform* parent = root.transform().parent();
      GiveBody(parent ? parent->gameObject() : root, mover);
    }
  }
  if (platform::Animator* second = NewAnim.Get()) second->Play(deathanim);
}

platform::Routine EnemyDeath::ReleaseRagdoll(platform::Ref<platform::LegacyAnimation> clips,
                                             platform::Ref<platform::Animator> states) {
  // The routine is static and holds its own references, so the animal can run it in place of the
  // zone. They are looked up again after the wait because the components may be gone by then.
  co_await platform::NextFrame{};
  if (auto* c = clips.Get()) c->SetEnabled(false);
  if (auto* s = states.Get()) s->SetEnabled(false);
}

void EnemyDeath::ReportKill(GameManager* g, UIController* hud) {
  if (!g) return;
  if (scoreadd) {
    ++g->EnemiesKilled;
    if (platform::Text* counterText = g->enemydefeat.Get()) {
      g->UpdateKillText();
      // The counter jumps as it ticks up, on real time so that it shows in the replay's slow motion too.
      counterText->transform().SetLocalScale({1, 1, 1});
      // The scale was put back to 1 first, so a kill that lands during the previous 0.45 s punch
      // starts from the normal size and the counter does not drift.
      platform::Tweens::PunchScale(counterText->transform(), {0.45f, 0.45f, 0.0f}, 0.45f, 6)
          .SetUpdate(platform::UpdateClock::Unscaled);
    }
    // With a target of 5, both the fifth and a sixth kill pass the first test; the recorded
    // controller lets only the fifth start the win. A new level has a different controller and can
    // be won in turn.
    if (g->EnemiesKilled >= g->EnemiesLeft && WinStartedOn().Get() != g) {
      WinStartedOn() = g;
      g->StartRoutine("LevelComplete", kWinDelay);
    }
  }
  // Stands outside the scoring test, so a kill that does not count can show its body part too.
  if (g->RemainingEnemyCount() <= 0 && hud) hud->ShowPartHit(colidedPart);
}

void EnemyDeath::RetireBody() {
  std::vector<SceneObject*> all;
  platform::CollectHierarchy(*Root(), all);
  // The zone effects go: the bullet no longer takes the body for a target.
  for (SceneObject* o : all)
    for (AS_BulletHiter* effect : o->GetComponents<AS_BulletHiter>()) {
      // The tag changes at once, while the effect component itself remains for another second.
      manager().Destroy(effect, kHitEffectRemoval);
      o->SetTag("Untagged");
    }
  for (SceneObject* o : all)
    if (o->GetComponent<platform::Collider>()) {
      // This second pass must follow the first: an object with both an effect and a collider is
      // set to "Untagged" above and has to end with this tag.
      o->SetTag("IgnoreTagThis");
      o->SetLayer(kDeadBodyLayer);
    }
}

// ---------------------------------------------------------------------------------------------------
// Contacts

void EnemyDeath::OnTriggerEnter(platform::Collider& other) {
  SetUp();
  SceneObject& thing = other.gameObject();
  if (thing.CompareTag("Usable")) {
    carmove* mover = Mover();
    if (!mover) return;
    thing.SetTag("Untagged");  // it counts once
    // With health 3 the object leaves 2 and provokes the animal. With health 1 it leaves 0, and
    // death_enemy then takes its own point, to -1, which still counts as dead.
    mover->health -= 1.0f;
    if (mover->health <= 0.0f) {
      // Only an object that brings health to zero stays in the body. Attaching it before
      // death_enemy puts it below the zone, so RetireBody can retag it with the rest and it is
      // removed along with the body.
      StickIn(thing);
      WoundAt(thing.transform());
      death_enemy();
    } else {
      Enemy_provoke();
      WoundAt(thing.transform());
    }
    return;
  }
  if (headshot && thing.name().find("PlayerHitChecker") != std::string::npos) {
    if (!calledOnce) {
      // The first contact is reported and sets the flag. A contact while the flag is set reports
      // nothing but starts the 0.05 s timer that clears it, so the next one after that is reported
      // again.
      if (GameManager* g = Level()) g->PlayerIsHit();
      calledOnce = true;
    } else {
      StartRoutine(RearmBite());
    }
  }
}

void EnemyDeath::StickIn(SceneObject& thing) {
  thing.transform().SetParent(&transform(), true);
  if (auto* body = thing.GetComponent<platform::Rigidbody>()) {
    // Physics must let go of the object, or it would fall or fly on instead of moving with the
    // zone.
    body->isKinematic = true;
    body->velocity = {};
  }
}

void EnemyDeath::WoundAt(const platform::Transform& where) {
  auto* effect = GetComponent<AS_BulletHiter>();
  if (!effect) return;
  platform::ContentLibrary& content = engine()->content();
  const platform::Vec3 p = where.position();
  const platform::Quat r = where.rotation();
  // Either effect may be left unset, and the other still appears.
  if (effect->ParticleHit.IsSet()) (void)content.Instantiate(effect->ParticleHit, p, r);
  if (effect->DecayFX.IsSet()) (void)content.Instantiate(effect->DecayFX, p, r);
}

platform::Routine EnemyDeath::RearmBite() {
  co_await platform::WaitForSeconds(kBiteRearmSeconds);
  calledOnce = false;
}

void EnemyDeath::Enemy_provoke() {
  if (carmove* mover = Mover()) mover->SetAttackPath();
}

void EnemyDeath::Enemy_provoke1() {
  // Undoes the stop that ChargeRule puts on the carmove at the first hit.
  if (carmove* mover = Mover()) mover->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------------
// Lookups and content

AttackerMove* EnemyDeath::AttackPlayer() const { return attackPlayer.Get(); }

carmove* EnemyDeath::Mover() const {
  // The search starts at the root and goes up; the zone itself is the starting point when the root
  // is unset or gone. Callers must expect null.
  if (SceneObject* root = parentobject.Get()) return root->GetComponentInParent<carmove>();
  return GetComponentInParent<carmove>();
}

GameManager* EnemyDeath::Level() const {
  // Falling back to the current instance makes this work before SetUp has stored a reference, and
  // after a stored controller has been destroyed.
  if (GameManager* g = gm.Get()) return g;
  return GameManager::instance.Get();
}

UIController* EnemyDeath::Hud() const {
  if (UIController* h = uc.Get()) return h;
  return UIController::instance.Get();
}

void EnemyDeath::Describe(platform::TypeBuilder<EnemyDeath>& t) {
  // References that SetUp finds for itself, such as `gm`, `animator` and `attackPlayer`, are not
  // registered here.
  t.Order(kExecutionOrder)
      .Field("Point1", &EnemyDeath::Point1)
      .Field("GetAnimatorHereNew", &EnemyDeath::GetAnimatorHereNew)
      .Field("Getanimator", &EnemyDeath::Getanimator)
      .Field("deathType", &EnemyDeath::deathType)
      .Field("deathanim", &EnemyDeath::deathanim)
      .Field("runAnim", &EnemyDeath::runAnim)
      .Field("attackAnim", &EnemyDeath::attackAnim)
      .Field("hitanim", &EnemyDeath::hitanim)
      .Field("parentobject", &EnemyDeath::parentobject)
      .Field("damage", &EnemyDeath::damage)
      .Field("headcanvas", &EnemyDeath::headcanvas)
      .Field("scoreadd", &EnemyDeath::scoreadd)
      .Field("headshot", &EnemyDeath::headshot)
      .Field("failedcall", &EnemyDeath::failedcall)
      .Field("addRigidBody", &EnemyDeath::addRigidBody)
      .Field("featureUpdate", &EnemyDeath::featureUpdate)
      .Field("counter", &EnemyDeath::counter)
      .Field("parentObj", &EnemyDeath::parentObj)
      .Field("colidedPart", &EnemyDeath::colidedPart)
      .Field("isdead", &EnemyDeath::isdead)
      .Field("calledOnce", &EnemyDeath::calledOnce);
  t.Call("death_enemy", &EnemyDeath::death_enemy)
      .Call("Enemy_provoke", &EnemyDeath::Enemy_provoke)
      .Call("Enemy_provoke1", &EnemyDeath::Enemy_provoke1);
}

void CounterIncrement::Describe(platform::TypeBuilder<CounterIncrement>& t) { t.Field("counter", &CounterIncrement::counter); }

}  // namespace game
