#pragma once
// Small string helpers (no std::format on the toolchains we target).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// printf into a std::string.
[[nodiscard]] std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[nodiscard]] std::vector<std::string> Split(std::string_view s, char sep);
[[nodiscard]] std::string_view Trim(std::string_view s);
[[nodiscard]] bool StartsWith(std::string_view s, std::string_view prefix);
[[nodiscard]] bool EndsWith(std::string_view s, std::string_view suffix);
// Parses a whole decimal integer; false on anything else (no partial parses).
[[nodiscard]] bool ParseInt(std::string_view s, int& out);
[[nodiscard]] bool ParseFloat(std::string_view s, float& out);

}  // namespace platform
