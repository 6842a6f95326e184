#pragma once
// How deeply a JSON text nests its arrays and objects, found by one pass over the characters (strings
// and their escapes skipped) before the text is parsed: anything that later walks the parsed value
// recursively (comparing, copying, printing, reading content) is then bounded by the limit the reader
// chose. The text need not be valid JSON; the parser reports what else is wrong.
#include <cstddef>
#include <string_view>

namespace platform {

// Byte offset of the first bracket that opens level maxDepth + 1, or npos when the text stays within
// maxDepth levels.
[[nodiscard]] std::size_t FindJsonNestingPast(std::string_view text, std::size_t maxDepth) noexcept;

}  // namespace platform
