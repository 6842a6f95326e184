/*
 * Holds the run-time behaviour of the render components and the field lists they give to
 * reflection. Trails and particle bursts both take their times from the engine clock: a trail
 * drops and lays points in LateUpdate, while a burst stores only its start, and whether it still
 * plays is worked out when asked.
 */
#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflect.h"

namespace platform {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("shadows", &Light::shadows);
}

Environment* Environment::Active() {
  // Disabled environments are passed over; with none enabled the result is null, so callers must
  // check it.
  for (Environment* e : Engine::Current().scenes().FindObjectsOfType<Environment>())
    if (e->isActiveAndEnabled()) return e;
  return nullptr;
}

void Environment::Describe(TypeBuilder<Environment>& t) {
  t.Field("skyTop", &Environment::skyTop)
      .Field("skyHorizon", &Environment::skyHorizon)
      .Field("ambient", &Environment::ambient)
      .Field("fogColor", &Environment::fogColor)
      .Field("fogDensity", &Environment::fogDensity)
      .Field("groundDry", &Environment::groundDry)
      .Field("groundEarth", &Environment::groundEarth)
      .Field("groundRock", &Environment::groundRock)
      .Field("rockLine", &Environment::rockLine)
      .Field("snowCover", &Environment::snowCover)
      .Field("snowLine", &Environment::snowLine)
      .Field("vegetation", &Environment::vegetation)
      .Field("grassDensity", &Environment::grassDensity)
      .Field("sceneryDensity", &Environment::sceneryDensity)
      .Field("backdrop", &Environment::backdrop)
      .Field("backdropDistance", &Environment::backdropDistance)
      .Field("backdropHeight", &Environment::backdropHeight);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("material", &MeshRenderer::material)
      .Field("castShadows", &MeshRenderer::castShadows);
}

void TrailRenderer::LateUpdate() {
  const double now = engine()->clock().time();
  size_t keep = 0;
  // Compacts in place, keeping oldest first: with time 0.5, points aged 0.7, 0.4 and 0.1 leave the
  // last two, and keep ends at 2.
  for (const Point& p : points_)
    if (now - p.time <= time) points_[keep++] = p;
  points_.resize(keep);
  // Tested after the expiry above, so a trail that stops emitting still fades out.
  if (!emitting) return;
  const Vec3 pos = transform().position();
  // The limit is on the squared distance: 1e-6 means 0.001 world units. An object at rest adds
  // nothing until its last point expires, then lays a fresh one.
  if (points_.empty() || (points_.back().position - pos).SqrLength() > 1e-6f) points_.push_back({pos, now});
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("color", &TrailRenderer::color)
      .Field("emitting", &TrailRenderer::emitting);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Calling this during a burst restarts it from now; playCount_ rises each time, so repeated starts
// can be told apart.
void ParticleSystem::Play() {
  startTime_ = engine()->clock().time();
  stopped_ = false;
  ++playCount_;
}

// Leaves startTime_ and playCount_ as they were.
void ParticleSystem::Stop() { stopped_ = true; }

bool ParticleSystem::isPlaying() const {
  if (stopped_ || startTime_ < 0.0) return false;
  // A burst begun at 2.0 with duration 0.5 plays at 2.4 but not at 2.5. A looping one plays until
  // Stop, and running out does not set stopped_.
  return loop || engine()->clock().time() - startTime_ < duration;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("count", &ParticleSystem::count)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color);
}

void ArmPoseRig::Describe(TypeBuilder<ArmPoseRig>& t) { t.Field("weight", &ArmPoseRig::weight); }

}  // namespace platform
