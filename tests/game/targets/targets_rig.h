#pragma once
// A level for the targets' tests: the level controller's rig (HUD, player, level lists) with one level of
// the chosen type whose animals the test builds in code. Each animal is a container tagged "Animals"
// holding the animal (carmove, a clip player with idle / walk / attack / death clips, its death cry) and
// its hit zones ("body" and "Headcollider", tagged "Animal"). Start() runs the level's set-up, which
// opens the level and starts the animals.
#include <string>
#include <deque>
#include <vector>

#include "game/bulletcam/as_bullet_hiter.h"
#include "game/bulletcam/register_bulletcam.h"
#include "game/targets/animal_spawner.h"
#include "game/targets/attacker_move.h"
#include "game/targets/carmove.h"
#include "game/targets/enemy_death.h"
#include "game/targets/register_targets.h"
#include "platform/anim/legacy_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "tests/game/core/level_rig.h"

namespace targets_test {

using game::EnemyDeath;
using game::carmove;
using gameplay_test::LT;
using platform::SceneObject;
using platform::Vec3;

struct Animal {
  SceneObject* container = nullptr;
  SceneObject* root = nullptr;
  carmove* mover = nullptr;
  platform::LegacyAnimation* clips = nullptr;
  EnemyDeath* body = nullptr;
  EnemyDeath* head = nullptr;
};

class TargetsRig {
 public:
  explicit TargetsRig(LT type) {
    game::RegisterTargetsComponents();
    game::RegisterBulletcamComponents();  // the zones' effect records and the effects' own remover
    level = rig.Level(type, 0);
    rig.levels->freeRoamLevels = {level};
    // What the kills show on the HUD.
    rig.hud->headHitHint = rig.Make("headHitHint", rig.hudObject, false);
    rig.hud->noScopeHint = rig.Make("noScopeHint", rig.hudObject, false);
    rig.hud->clawMarks = rig.Make("clawMarks", rig.hudObject, false);
    rig.hud->achievmentHitText = rig.Make("achievmentHitText", rig.hudObject, false)->AddComponent<platform::Text>();
    rig.hud->walkieSoundEfect = "walkie";
    rig.hud->killSounds = {"voice_cue"};
  }

  // An animal of the level at `position` (world) with `health` hit points, standing idle.
  Animal& AddAnimal(const std::string& name, float health, Vec3 position = {0, 0, 40}) {
    Animal a;
    a.container = rig.Make(name, level.levelToOpen.Get());
    a.container->SetTag("Animals");
    a.container->transform().SetPosition(position);
    a.root = rig.Make(name + "Body", a.container);
    a.clips = a.root->AddComponent<platform::LegacyAnimation>();
    for (const char* clip : {"idle", "walk", "attack", "death"})
      a.clips->AddClip(clip, 1.0f, std::string(clip) == "death" ? platform::WrapMode::Once : platform::WrapMode::Loop);
    auto* cry = a.root->AddComponent<platform::AudioSource>();
    cry->SetPlayOnAwake(false);
    cry->SetClip(platform::AudioClipRef("deer_cry"));
    a.mover = a.root->AddComponent<carmove>();
    a.mover->health = health;
    a.body = AddZone(a, "body", {0, 1, 0});
    a.head = AddZone(a, "Headcollider", {0, 1.6f, 0.8f});
    animals.push_back(a);
    return animals.back();
  }

  EnemyDeath* AddZone(Animal& a, const std::string& zoneName, Vec3 local) {
    SceneObject* z = rig.Make(zoneName, a.root);
    z->SetTag("Animal");
    z->transform().SetLocalPosition(local);
    auto* shape = z->AddComponent<platform::SphereCollider>();
    shape->isTrigger = true;
    shape->radius = 0.4f;
    auto* zone = z->AddComponent<EnemyDeath>();
    zone->scoreadd = true;
    z->AddComponent<game::Hit_Normal>();
    return zone;
  }

  // Makes the animal a charging dinosaur: an AttackerMove that the first hit switches on.
  game::AttackerMove* MakeCharger(Animal& a) {
    auto* charge = a.root->AddComponent<game::AttackerMove>();
    charge->SetEnabled(false);
    charge->Speed = 0.0f;  // it stays where the test can see it
    charge->delaySec = 0.0f;
    charge->Waypoints = {rig.Make("path")};
    return charge;
  }

  // The level's set-up: the HUD starts, the level controller opens the level, the animals start.
  game::GameManager* Start() {
    game::GameManager* gm = rig.Build(2, 0);
    rig.game.Step(2);
    EXPECT_TRUE(gm->levelReady());
    return gm;
  }

  void Step(int frames = 1, float seconds = 1.0f / 60.0f) { rig.game.Step(frames, seconds); }
  void StepSeconds(float seconds) { rig.game.StepSeconds(seconds); }
  [[nodiscard]] bool Played(const std::string& clip) { return rig.Played(clip); }

  gameplay_test::LevelRig rig;
  game::GameManager::LevelManager level;
  std::deque<Animal> animals;  // stable references
};

}  // namespace targets_test
