/*
 * Switches a body between animation and physics, pushes the part that was hit and scores hard
 * contacts. A hit enters through StairDismount::RagdollHit, which has RagdollHelper free the parts
 * and then stores a target, a push and an end time; Update applies that push until the time is up.
 * Each part's RagdollPartScript, attached in Awake, adds collision points to the score of the
 * StairDismount it points to.
 */
#include "game/targets/ragdoll.h"

#include <cmath>

#include "game/targets/enemy.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {

float Now() { return static_cast<float>(platform::Engine::Current().clock().time()); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// RagdollHelper

void RagdollHelper::SetRagdolled(bool value) {
  // Repeating the current state does nothing, so a second hit on a fallen body does not tip it
  // again.
  if (value == ragdolled()) return;
  platform::Animator* animator = gameObject().GetComponentInChildren<platform::Animator>(true);
  std::vector<platform::Rigidbody*> parts;
  for (platform::Rigidbody* b : gameObject().GetComponentsInChildren<platform::Rigidbody>(true))
    if (&b->gameObject() != &gameObject()) parts.push_back(b);
  if (value) {
    state = RagdollState::ragdolled;
    for (platform::Rigidbody* b : parts) {
      b->isKinematic = false;
      b->useGravity = true;
      // One rigid piece has no joints to fold at: tip it over about its own side axis.
      b->angularVelocity = b->transform().right() * kToppleSpeed;
    }
    // A running animator would keep writing its pose over the physics motion.
    if (animator) animator->SetEnabled(false);
    return;
  }
  state = RagdollState::blendToAnim;
  for (platform::Rigidbody* b : parts) {
    b->isKinematic = true;
    b->velocity = {};
    b->angularVelocity = {};
  }
  if (animator) {
    animator->SetEnabled(true);
    // The first part's forward axis tells which way the body faces: pointing up, (0, 1, 0), gives
    // 1 and the get-up from the back; pointing down gives -1 and the one from the belly. With no
    // parts the belly is taken.
    const bool onBack = !parts.empty() && platform::Vec3::Dot(parts.front()->transform().forward(), platform::Vec3::Up()) > 0.0f;
    animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromBelly", true);
  }
  state = RagdollState::animated;
}

void RagdollHelper::Describe(platform::TypeBuilder<RagdollHelper>& t) { t.Field("state", &RagdollHelper::state); }

// ---------------------------------------------------------------------------------------------------
// StairDismount

void StairDismount::Awake() {
  for (platform::Rigidbody* b : gameObject().GetComponentsInChildren<platform::Rigidbody>(true)) {
    RagdollPartScript* part = b->GetComponent<RagdollPartScript>();
    // A part script already on the body is reused, so running this does not add a second one.
    if (!part) part = b->gameObject().AddComponent<RagdollPartScript>();
    part->mainScript = this;
  }
}

void StairDismount::Update() {
  if (Now() >= impactEndTime) return;
  if (platform::Rigidbody* b = impactTarget.Get()) b->AddForce(impact, platform::ForceMode::VelocityChange);
}

void StairDismount::RagdollHit(const platform::Vec3& pos, const platform::Vec3& dir) {
  // The guard is stopped before the ray is cast, so it stays stopped even when the ray misses.
  if (Enemy* guard = GetComponent<Enemy>()) {
    if (platform::CharacterController* cc = guard->characterController.Get()) cc->SetEnabled(false);
    guard->Speed = 0.0f;
  }
  platform::RaycastHit hit;
  const uint32_t mask = platform::LayerMask::DefaultRaycastLayers;
  if (!engine()->physics().Raycast(pos, dir, hit, platform::PhysicsWorld::kInfinity, mask)) return;
  platform::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  if (!body || !body->transform().IsChildOf(transform())) return;
  if (RagdollHelper* helper = GetComponent<RagdollHelper>()) helper->SetRagdolled(true);
  impactTarget = body;
  // For a dir of length 1 this is 2 units/s per frame; at 60 frames a second, 0.25 s holds about
  // 15 pushes, some 30 units/s in all.
  impact = dir * kImpactFactor;
  impactEndTime = Now() + kImpactSeconds;
}

void StairDismount::Describe(platform::TypeBuilder<StairDismount>& t) {
  t.Field("impactEndTime", &StairDismount::impactEndTime)
      .Field("impactTarget", &StairDismount::impactTarget)
      .Field("impact", &StairDismount::impact)
      .Field("score", &StairDismount::score)
      .Field("scoreTextTemplate", &StairDismount::scoreTextTemplate);
}

// ---------------------------------------------------------------------------------------------------
// RagdollPartScript

void RagdollPartScript::OnCollisionEnter(const platform::Collision& collision) {
  StairDismount* main = mainScript.Get();
  if (!main || !collision.gameObject) return;
  if (collision.gameObject->transform().IsChildOf(main->transform())) return;  // its own body
  const float speed = collision.relativeVelocity.Length();
  // The threshold tests the unrounded speed, the points use the rounded one: 4.6 gives 5 × 100 =
  // 500, 4.2 gives 400, and exactly 4 gives nothing.
  if (speed > StairDismount::kScoreMinSpeed)
    main->score += static_cast<int32_t>(StairDismount::kScorePerSpeed * std::lround(speed));
}

void RagdollPartScript::Describe(platform::TypeBuilder<RagdollPartScript>& t) {
  t.Field("mainScript", &RagdollPartScript::mainScript);
}

}  // namespace game
