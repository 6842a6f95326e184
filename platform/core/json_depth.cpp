/*
 * Tracks bracket depth in one pass, ignoring brackets inside strings.
 */
#include "platform/core/json_depth.h"

namespace platform {

std::size_t FindJsonNestingPast(std::string_view text, std::size_t maxDepth) noexcept {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[[" returns 1, as the second bracket raises depth to 2.
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test stops a stray closing bracket wrapping the unsigned count.
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace platform
