#pragma once
// The one argument a routine or call started by name may carry ("LevelComplete" with 6.0).
#include <string>
#include <variant>

namespace platform {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

// Reads a number out of a Value (ints widen to float); `fallback` when it holds something else.
[[nodiscard]] inline float ValueAsFloat(const Value& v, float fallback = 0.0f) {
  if (auto f = std::get_if<float>(&v)) return *f;
  if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return fallback;
}
[[nodiscard]] inline int ValueAsInt(const Value& v, int fallback = 0) {
  if (auto i = std::get_if<int>(&v)) return *i;
  if (auto f = std::get_if<float>(&v)) return static_cast<int>(*f);
  return fallback;
}

}  // namespace platform
