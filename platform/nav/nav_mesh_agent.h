#pragma once
// NavMeshAgent: moves its object over the walkable ground (nav_mesh.h) toward a destination, corner by
// corner along a straight-line path around obstacles, at `speed` world units per second of scaled time,
// turning toward where it goes at `angularSpeed`. It stands on the ground: each frame its height is the
// ground's height under it plus `baseOffset`. It stops `stoppingDistance` short of the destination.
//
// SetDestination may be called every frame: a destination within a few centimetres of the current one
// keeps the path, so following a still target costs nothing. The path is found at once (there is no
// pending state): remainingDistance is valid right after the call. Without a path remainingDistance is
// infinity; at the destination it is 0. isStopped holds the agent where it is and keeps its path, so
// that clearing it resumes the walk.
// Relies on: NavMesh queries, the frame clock. Never: collides with anything (obstacles only shape paths).
#include <limits>
#include <vector>

#include "platform/core/vec.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;

class NavMeshAgent final : public Behaviour {
 public:
  // After the game's own behaviours (which set destinations in their Update), before the animation.
  static constexpr int kExecutionOrder = 100;

  float speed = 3.5f;             // world units per second of scaled time, >= 0
  float angularSpeed = 360.0f;    // degrees per second
  float stoppingDistance = 0.0f;  // world units short of the destination where it stops
  float radius = 0.5f;            // world units kept clear of obstacles
  float baseOffset = 0.0f;        // world units between the ground and the object's origin
  int areaMask = NavMesh::AllAreas;
  bool updateRotation = true;     // turn toward the walking direction
  bool isStopped = false;         // hold still, keeping the path

  // Finds a path to `target` (moved onto the ground first). False, keeping the previous path, when
  // there is no walkable ground near the target or the agent.
  bool SetDestination(const Vec3& target);
  void ResetPath();
  // Puts the agent at `position` (moved onto the ground), dropping its path.
  bool Warp(const Vec3& position);

  [[nodiscard]] bool hasPath() const noexcept { return hasPath_; }
  [[nodiscard]] const Vec3& destination() const noexcept { return destination_; }
  // World units left along the path from where the agent stands; infinity without a path.
  [[nodiscard]] float remainingDistance() const;
  [[nodiscard]] const Vec3& velocity() const noexcept { return velocity_; }  // world units/s, last frame
  [[nodiscard]] const std::vector<Vec3>& pathCorners() const noexcept { return corners_; }
  [[nodiscard]] NavMeshPathStatus pathStatus() const noexcept { return status_; }

  // Moves the agent by `seconds` of scaled time (Update passes the frame's time; tests may call it).
  void Advance(float seconds);

  void Update() override;
  static void Describe(TypeBuilder<NavMeshAgent>& t);

 private:
  std::vector<Vec3> corners_;  // corners_[next_] is the next one to reach
  size_t next_ = 0;
  Vec3 destination_{};
  Vec3 requested_{};            // the target last asked for, before it was moved onto the ground
  bool hasPath_ = false;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  Vec3 velocity_{};
};

}  // namespace platform
