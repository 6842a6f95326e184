/*
 * Defaults a hit zone's root object at start and registers the record's fields by name; the three
 * subtypes add none.
 */
#include "game/bulletcam/as_bullet_hiter.h"

#include "platform/audio/audio_clip_codec.h"
#include "platform/scene/reflect.h"

namespace game {

void AS_BulletHiter::Start() {
  // A root already set is kept; an unset one stays empty until Start has run.
  if (!RootObject) RootObject = &transform().root().gameObject();
}

void AS_BulletHiter::Describe(platform::TypeBuilder<AS_BulletHiter>& t) {
  t.Field("ParticleHit", &AS_BulletHiter::ParticleHit)
      .Field("RootObject", &AS_BulletHiter::RootObject)
      .Field("DecayFX", &AS_BulletHiter::DecayFX)
      .Field("DecayDuration", &AS_BulletHiter::DecayDuration)
      .Field("Sounds", &AS_BulletHiter::Sounds);
}

// A subtype's static Describe hides the base's, so the base is named explicitly.
void Hit_Normal::Describe(platform::TypeBuilder<Hit_Normal>& t) { t.Inherits<AS_BulletHiter>(); }
void Hit_Body::Describe(platform::TypeBuilder<Hit_Body>& t) { t.Inherits<AS_BulletHiter>(); }
void Hit_Head::Describe(platform::TypeBuilder<Hit_Head>& t) { t.Inherits<AS_BulletHiter>(); }

}  // namespace game
