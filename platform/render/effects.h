#pragma once
// Effects the front end draws from state the logic sets: trails behind moving things, particle bursts
// and lines. Headless they only keep their state (which the tests read).
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"

namespace platform {

// A fading ribbon along the recent positions of its object (the bullet's trail).
class TrailRenderer final : public Behaviour {
 public:
  float time = 0.5f;  // seconds of scaled time a point stays
  float startWidth = 0.05f, endWidth = 0.0f;
  Color color = Color::White();
  bool emitting = true;

  struct Point {
    Vec3 position;
    double time;  // scaled seconds when it was laid
  };
  [[nodiscard]] const std::vector<Point>& points() const noexcept { return points_; }
  void Clear() { points_.clear(); }

  void LateUpdate() override;
  static void Describe(TypeBuilder<TrailRenderer>& t);

 private:
  std::vector<Point> points_;
};

// A burst of particles (muzzle flash, impact, blood, coins): Play starts one; the front end animates it
// from the start time.
class ParticleSystem final : public Behaviour {
 public:
  float duration = 0.5f;  // seconds of scaled time
  bool loop = false;
  bool playOnAwake = false;
  int count = 24;
  float speed = 3.0f;     // world units per second
  float size = 0.1f;
  Color startColor = Color::White();
  float gravity = 0.0f;   // world units per second squared, downwards

  void Play();
  void Stop();
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] double startTime() const noexcept { return startTime_; }
  [[nodiscard]] int playCount() const noexcept { return playCount_; }

  void Awake() override;
  static void Describe(TypeBuilder<ParticleSystem>& t);

 private:
  double startTime_ = -1.0;
  bool stopped_ = true;
  int playCount_ = 0;
};

// A polyline through given points.
class LineRenderer final : public Behaviour {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float width = 0.05f;
  Color color = Color::White();

  static void Describe(TypeBuilder<LineRenderer>& t);
};

// An arm-pose rig: how much the arms follow their pose targets (0..1). The rifle blends it.
class ArmPoseRig final : public Behaviour {
 public:
  float weight = 1.0f;  // 0..1
  static void Describe(TypeBuilder<ArmPoseRig>& t);
};

}  // namespace platform
