#pragma once
// Environment: sky, fog and ambient light of whatever is shown. The front end uses the first active one
// (an environment object switched on by the level set-up brings its own mood).
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace platform {

class Environment final : public Behaviour {
 public:
  Color skyTop{0.35f, 0.55f, 0.85f, 1.0f};
  Color skyHorizon{0.80f, 0.86f, 0.92f, 1.0f};
  Color ambient{0.35f, 0.38f, 0.42f, 1.0f};
  Color fogColor{0.75f, 0.80f, 0.85f, 1.0f};
  float fogDensity = 0.004f;  // exponential fog, per world unit

  [[nodiscard]] static Environment* Active();
  static void Describe(TypeBuilder<Environment>& t);
};

}  // namespace platform
