#pragma once
// Easing curves: pure functions that map a tween's normalized time (0..1) to its progress. Progress is
// 0 at t = 0 and 1 at t = 1; OutBack overshoots past 1 on the way. Curves can be named in content by
// the names below ("OutBack"). Relies on nothing but <cmath>; never keeps state.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The order is the integer value content may use; keep new curves at the end.
enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

// Progress of `ease` at normalized time t (clamped to 0..1).
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

// The content name of a curve ("InOutSine").
[[nodiscard]] const char* EaseName(Ease ease) noexcept;
// Looks a curve up by its content name (exact spelling); false and *out untouched when unknown.
[[nodiscard]] bool EaseFromName(std::string_view name, Ease* out) noexcept;

// Lets designer fields of type Ease be written by name in content (see platform/scene/reflect.h).
template <class E>
struct EnumNames;
template <>
struct EnumNames<Ease> {
  static inline const std::vector<std::string> names = {"Linear",  "InSine",    "OutSine",  "InOutSine", "InQuad",
                                                        "OutQuad", "InOutQuad", "OutCubic", "OutBack"};
};

}  // namespace platform
