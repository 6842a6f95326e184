/*
 * Builds, cuts and parses text. Trim returns a view into the caller's characters, while Format and
 * Split return strings of their own. Both parsers copy the trimmed text to get a terminated
 * string, and write the result only on success.
 */
#include "platform/core/strings.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string Format(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  va_list b;
  // The first vsnprintf uses up its argument list, so the second pass needs its own copy.
  va_copy(b, a);
  int n = std::vsnprintf(nullptr, 0, fmt, a);
  va_end(a);
  std::string out;
  if (n > 0) {
    // One extra byte for the terminator that vsnprintf writes; the last resize drops it.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, b);
    out.resize(static_cast<size_t>(n));
  }
  va_end(b);
  return out;
}

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t pos = s.find(sep, start);
    // Empty pieces are kept: "a,,b" gives three parts, and an empty string gives one.
    parts.emplace_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return parts;
}

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view x) {
  return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

bool ParseInt(std::string_view s, int& out) {
  std::string tmp(Trim(s));
  if (tmp.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(tmp.c_str(), &end, 10);
  // Where long has 64 bits, 3000000000 sets no errno, so the int bounds need their own test.
  if (errno != 0 || *end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseFloat(std::string_view s, float& out) {
  std::string tmp(Trim(s));
  if (tmp.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(tmp.c_str(), &end);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

}  // namespace platform
