/*
 * Evaluates easing curves as closed formulas of clamped time and converts between curves and their
 * content names. The name table is indexed by the enum's integer value, so both must keep the same
 * order.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace platform {
namespace {
constexpr float kBackOvershoot = 1.70158f;  // the usual out-back overshoot (about 10 %)
constexpr float kHalfPi = kPi * 0.5f;
}  // namespace

float Evaluate(Ease ease, float t) noexcept {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::OutBack: {
      float u = t - 1.0f;
      // At u = -1 the bracket is -1, so progress starts at 0; it peaks near 1.1 around t = 0.58
      // and returns to 1 at u = 0.
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
  }
  // A value outside the enum behaves as Linear, matching the fallback in EaseName.
  return t;
}

const char* EaseName(Ease ease) noexcept {
  const auto& names = EnumNames<Ease>::names;
  auto i = static_cast<size_t>(ease);
  return i < names.size() ? names[i].c_str() : "Linear";
}

bool EaseFromName(std::string_view name, Ease* out) noexcept {
  const auto& names = EnumNames<Ease>::names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      if (out) *out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace platform
