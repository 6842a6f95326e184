/*
 * Holds the codec parts that need no template: JSON type names for messages, the shared float
 * array reader, and the colour reader. Vector, rotation and colour codecs pass LoadFloats a local
 * buffer and assign the field only after it succeeds.
 */
#include "platform/scene/reflect.h"

#include <cstdlib>

namespace platform::detail {

std::string JsonTypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

// May have written some of `out` when it fails. With a shorter array than maxCount, the remaining
// entries keep the caller's values, which is how a default is supplied.
bool LoadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    return ctx.Error(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                          : "expected an array of " + std::to_string(minCount) + " to " +
                                                std::to_string(maxCount) + " numbers");
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Error("expected numbers, found " + JsonTypeName(j[i]));
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

}  // namespace platform::detail

namespace platform {

bool Codec<Color>::Load(const json& j, Color& col, LoadContext& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      char* end = nullptr;
      unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // The parse must reach the end of the string, so "#12345G" is refused.
      if (end && *end == '\0') {
        // Six digits get an opaque alpha: "#FF8000" gives 0xFF8000, then 0xFF8000FF, so one set of
        // shifts serves both lengths.
        if (s.size() == 7) v = (v << 8) | 0xFF;
        col = {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
               static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
        return true;
      }
    }
    return c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
  }
  // Alpha starts at 1, not col.a, so a three-number array makes the colour opaque whatever it was
  // before.
  float f[4] = {col.r, col.g, col.b, 1.0f};
  if (!detail::LoadFloats(j, f, 3, 4, c)) return false;
  col = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace platform
