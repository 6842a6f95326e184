/*
 * Walks an object along the corners found by NavMesh::CalculatePath, spending a distance budget
 * each frame. SetDestination stores the corners, and Advance, driven by Update, consumes them
 * through next_. Path work uses the ground point, so baseOffset is subtracted when the position is
 * read and added back when it is written.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>

#include "platform/core/quat.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace platform {

namespace {
constexpr float kSameDestination = 0.05f;  // world units: a destination this close keeps the path
constexpr float kArrived = 1e-3f;          // world units
}  // namespace

bool NavMeshAgent::SetDestination(const Vec3& target) {
  // Compared with the target as requested, not the snapped destination_: a target 2 units above
  // the ground would otherwise differ every time and force a new search on each call.
  if (hasPath_ && Vec3::Distance(target, requested_) <= kSameDestination) return true;
  NavMeshPath path;
  const Vec3 from = transform().position() - Vec3{0.0f, baseOffset, 0.0f};
  if (!NavMesh::CalculatePath(from, target, areaMask, radius, path)) return false;
  corners_ = std::move(path.corners);
  // Corner 0 is the path's start, so walking begins with corner 1.
  next_ = corners_.size() > 1 ? 1 : 0;
  destination_ = corners_.back();
  requested_ = target;
  status_ = path.status;
  hasPath_ = true;
  return true;
}

// requested_ keeps its old value, which is harmless because it is compared only while hasPath_ is
// set.
void NavMeshAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  hasPath_ = false;
  status_ = NavMeshPathStatus::PathInvalid;
  velocity_ = {};
}

// On failure both the position and the current path are kept.
bool NavMeshAgent::Warp(const Vec3& position) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit, std::numeric_limits<float>::infinity(), areaMask)) return false;
  transform().SetPosition(hit.position + Vec3{0.0f, baseOffset, 0.0f});
  ResetPath();
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  const Vec3 here = transform().position() - Vec3{0.0f, baseOffset, 0.0f};
  float total = 0.0f;
  Vec3 at = here;
  for (size_t i = next_; i < corners_.size(); ++i) {
    total += Vec3::Distance(at, corners_[i]);
    at = corners_[i];
  }
  return total;
}

void NavMeshAgent::Advance(float seconds) {
  // Cleared before the early return, so a stopped or pathless agent reports zero velocity.
  velocity_ = {};
  if (!hasPath_ || isStopped || seconds <= 0.0f) return;
  Transform& t = transform();
  const Vec3 start = t.position() - Vec3{0.0f, baseOffset, 0.0f};
  Vec3 at = start;
  float budget = speed * seconds;
  // Stop `stoppingDistance` short of the end: the distance walked is capped by what is left beyond it.
  const float left = remainingDistance();
  // At speed 3.5 a 0.1 s frame allows 0.35, but with 2.2 left and a stopping distance of 2 only
  // 0.2 is walked. An agent already inside the stopping distance gets 0 and does not back away.
  budget = std::fmin(budget, std::fmax(0.0f, left - stoppingDistance));
  // One frame may pass several corners: with a budget of 1 and a corner 0.4 away, the remaining
  // 0.6 goes toward the next one.
  while (budget > 0.0f && next_ < corners_.size()) {
    const Vec3 corner = corners_[next_];
    const float d = Vec3::Distance(at, corner);
    if (d <= budget) {
      at = corner;
      budget -= d;
      ++next_;
    } else {
      at = at + (corner - at) * (budget / d);
      budget = 0.0f;
    }
  }
  if (next_ >= corners_.size() && !corners_.empty()) at = corners_.back();
  float groundY;
  // Off every matching surface, the height interpolated between corners is kept.
  if (NavMesh::GroundHeight(at.x, at.z, areaMask, groundY)) at.y = groundY;
  const Vec3 moved = at - start;
  velocity_ = moved / seconds;
  t.SetPosition(at + Vec3{0.0f, baseOffset, 0.0f});

  if (updateRotation) {
    const Vec3 flat{moved.x, 0.0f, moved.z};
    // Below this movement the heading is kept, since normalising a near-zero vector gives no
    // usable direction.
    if (flat.SqrLength() > kArrived * kArrived) {
      const Quat want = Quat::LookRotation(flat.Normalized());
      t.SetRotation(Quat::RotateTowards(t.rotation(), want, angularSpeed * seconds));
    }
  }
}

void NavMeshAgent::Update() { Advance(engine()->clock().deltaTime()); }

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
  t.Order(kExecutionOrder)
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped);
}

}  // namespace platform
