#pragma once
// AS_BulletHiter: the hit-effect record of a target's hit zone (a collider with EnemyDeath). The bullet
// treats any collider carrying one as a target zone; it spawns ParticleHit where it strikes, and the death
// handler uses DecayFX for the wound. RootObject is the zone's root object unless the designer set one.
// Hit_Normal, Hit_Body and Hit_Head are the same record under the names the target templates use.
// Relies on: the scene layer. Never: applies damage itself.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class AS_BulletHiter : public platform::Behaviour {
 public:
  platform::Prefab ParticleHit;                      // impact effect, spawned where the bullet strikes
  platform::Ref<platform::SceneObject> RootObject;   // the zone's root object when left empty
  platform::Prefab DecayFX;                          // wound decal (the death handler's)
  float DecayDuration = 10.0f;                       // seconds; kept for content
  std::vector<platform::AudioClipRef> Sounds;        // kept for content

  void Start() override;

  static void Describe(platform::TypeBuilder<AS_BulletHiter>& t);
};

class Hit_Normal final : public AS_BulletHiter {
 public:
  static void Describe(platform::TypeBuilder<Hit_Normal>& t);
};

class Hit_Body final : public AS_BulletHiter {
 public:
  static void Describe(platform::TypeBuilder<Hit_Body>& t);
};

class Hit_Head final : public AS_BulletHiter {
 public:
  static void Describe(platform::TypeBuilder<Hit_Head>& t);
};

}  // namespace game
