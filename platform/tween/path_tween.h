#pragma once
// Shakes and punches: leaf tweens that move a value through a path of offsets from its start value and
// end exactly on the start. A shake jumps in random directions (each turn within `randomness` degrees
// of straight back), optionally fading out; a punch swings to the punch vector and back, each swing
// smaller, overshooting backwards by `elasticity`. The number of swings is vibrato per second of
// duration. Vec3 form (positions, scales): value = start + offset. Rotation form: value = start turned
// by the offset as Euler degrees in its own axes. Random draws come from platform::Random::Global()
// when the tween starts, so a run is reproducible from its seed. Internal; see platform/tween/tweens.h.
#include <functional>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/tween/tween_core.h"

namespace platform::detail {

// Offsets of a shake: the first and last are zero. `randomness` degrees, 0..180.
[[nodiscard]] std::vector<Vec3> BuildShakePath(float durationSeconds, const Vec3& strength, int vibrato,
                                               float randomness, bool fadeOut, Random& random);
// Offsets of a punch: 0, punch, then smaller alternating swings, then 0. `elasticity` 0..1.
[[nodiscard]] std::vector<Vec3> BuildPunchPath(float durationSeconds, const Vec3& punch, int vibrato,
                                               float elasticity);
// The offset at normalized time t (0..1) of a path walked at even pace.
[[nodiscard]] Vec3 PathOffsetAt(const std::vector<Vec3>& path, float t) noexcept;

class PathTween final : public TweenCore {
 public:
  struct Shape {
    bool shake = true;      // false: punch
    Vec3 amount;            // shake strength per axis, or the punch vector
    int vibrato = 10;       // swings per second
    float randomness = 90;  // shake only, degrees
    float elasticity = 1;   // punch only, 0..1
    bool fadeOut = true;    // shake only

    [[nodiscard]] static Shape Shake(const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
      Shape s;
      s.shake = true;
      s.amount = strength;
      s.vibrato = vibrato;
      s.randomness = randomness;
      s.fadeOut = fadeOut;
      return s;
    }
    [[nodiscard]] static Shape Punch(const Vec3& punch, int vibrato, float elasticity) {
      Shape s;
      s.shake = false;
      s.amount = punch;
      s.vibrato = vibrato;
      s.elasticity = elasticity;
      return s;
    }
  };

  PathTween(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Shape& shape)
      : getVec_(std::move(get)), setVec_(std::move(set)), shape_(shape) {
    ease = Ease::Linear;
  }
  PathTween(std::function<Quat()> get, std::function<void(const Quat&)> set, const Shape& shape)
      : getRot_(std::move(get)), setRot_(std::move(set)), shape_(shape), rotation_(true) {
    ease = Ease::Linear;
  }

  void Startup() override;
  void Apply(float progress) override;

 private:
  std::function<Vec3()> getVec_;
  std::function<void(const Vec3&)> setVec_;
  std::function<Quat()> getRot_;
  std::function<void(const Quat&)> setRot_;
  Shape shape_;
  bool rotation_ = false;
  Vec3 startVec_;
  Quat startRot_;
  std::vector<Vec3> path_;
};

}  // namespace platform::detail
