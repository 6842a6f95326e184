#pragma once
// Small movers on the props of the ride scenes.
//   HelicopterBlades  spins about its own axes at (x, y, z) degrees per second, but only when allowed:
//                     by the designers (`allowRotate`) or, at start, by the store's "CurrentSceneOne" = 3
//   HelicopterMove    flies along its own forward axis at `moveSpeed` units per second
//   MoveMe            per physics step: moves in its own axes at `translation` units per second (the forward
//                     part times `direction`) only at normal speed (time scale exactly 1), and turns at
//                     `rotation` degrees per second of real time whenever time runs at all (a spinning
//                     shell keeps its speed in slow motion, and stands still while the game is paused);
//                     switching it on stops `shellanimator`
//   Movement          moves by `movementVector` world units per second
// All in scaled time unless said otherwise.
// Relies on: the engine's clock, PrefManager, Animator. Never: collides (they move Transforms).
#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Animator;
}

namespace game {

class HelicopterBlades final : public platform::Behaviour {
 public:
  static constexpr int32_t kSpinningScene = 3;  // "CurrentSceneOne" value that lets the blades turn

  float x = 0.0f, y = 0.0f, z = 0.0f;  // degrees per second about the own axes
  bool allowRotate = false;

  void Start() override;
  void Update() override;

  static void Describe(platform::TypeBuilder<HelicopterBlades>& t);
};

class HelicopterMove final : public platform::Behaviour {
 public:
  int32_t moveSpeed = 0;  // units per second along the own forward axis

  void Update() override;

  static void Describe(platform::TypeBuilder<HelicopterMove>& t);
};

class MoveMe final : public platform::Behaviour {
 public:
  bool translate = false;
  float direction = 1.0f;          // multiplies the forward part of `translation`
  platform::Vec3 translation{};    // units per second in the own axes
  bool rotate = false;
  platform::Vec3 rotation{};       // degrees per second of real time
  platform::Ref<platform::Animator> shellanimator;

  void OnEnable() override;
  void FixedUpdate() override;

  static void Describe(platform::TypeBuilder<MoveMe>& t);
};

class Movement final : public platform::Behaviour {
 public:
  platform::Vec3 movementVector{};  // world units per second

  void Update() override;

  static void Describe(platform::TypeBuilder<Movement>& t);
};

}  // namespace game
